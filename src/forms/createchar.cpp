/*
 * Builds the figure creator and reacts to its controls. The canvas, the outline list and the saved
 * figure all come from one m_document, so a press, stroke, drop or "Borrar" only changes the
 * document. "Detectar" sends a request to the DetectionHelper, and m_detecting decides whether its
 * answer or failure is still taken; any change to the outline or the strokes drops the request.
 * The grip and outside resizes both go through m_layout and applyLayout. m_settingSize and
 * m_requestedSize tell the window's own resizes apart from the user's. The status line keeps the
 * text it returns to after detection in m_statusAfterDetection.
 */
#include "createchar.h"

#include "creator/picturefit.h"
#include "drag/controlpointer.h"
#include "figure/figuresaver.h"
#include "folders/drivelist.h"
#include "folders/folderlist.h"
#include "folders/folderpicker.h"
#include "platform/errorbox.h"
#include "platform/platformwindow.h"
#include "runtime/twips.h"
#include "widgets/busycursor.h"
#include "widgets/outlinelist.h"
#include "widgets/picturedrop.h"
#include "widgets/tracingcanvas.h"

#include <QAction>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

namespace {

// Creates a captioned group box under parent and places it by a twip rectangle. Its object name is
// the control's name in the design.
QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, const QRect &twips)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    DialogFrame::placeTwips(box, twips);
    return box;
}

// The same for a push button. The caller connects its click.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &twips)
{
    auto *command = new QPushButton(caption, parent);
    command->setObjectName(QLatin1String(name));
    DialogFrame::placeTwips(command, twips);
    return command;
}

} // namespace

// Every control is created before applyLayout, which gives several of them their only geometry.
// The window is then sized through resizeWindowTo, so its own resizeEvent does not lay it out
// again. It is centred on the primary screen: a 1920x1080 screen at the origin has centre (959,
// 539), so a 500x460 window moves to (709, 309).
CreateChar::CreateChar(Fields &fields)
    : DialogFrame(fields, Qt::Window, {QStringLiteral("Creador de caracteres"), QPoint(6840, 120), QSize(7485, 6885)})
    , m_fields(fields)
{
    setObjectName(QStringLiteral("CreateChar"));
    setWindowTitle(QStringLiteral("Creador de caracteres"));

    // Picture1 is a child of Frame1, so its twip rectangle is measured within the frame.
    Frame1 = frame(this, "Frame1", QStringLiteral("Caracter"), CreatorLayout::Frame1Twips);
    Picture1 = new TracingCanvas(m_document, Frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    placeTwips(Picture1, CreatorLayout::Picture1Twips);

    // estado gets no placeTwips here; applyLayout sets its geometry. Without autoFillBackground
    // the grey palette colour would not be painted.
    estado = new QLabel(welcomeText(), this);
    estado->setObjectName(QStringLiteral("estado"));
    estado->setAutoFillBackground(true);
    QPalette statusPalette = estado->palette();
    statusPalette.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    estado->setPalette(statusPalette);

    // "Frame2" is the caption as the window was designed, left at its name.
    Frame2 = frame(this, "Frame2", QStringLiteral("Frame2"), CreatorLayout::Frame2Twips);
    // The list shows the document's own outline model, so points traced on the canvas appear in it
    // without further wiring.
    List1 = new OutlineList(m_document.outline(), Frame2);
    List1->setObjectName(QStringLiteral("List1"));
    placeTwips(List1, CreatorLayout::List1Twips);
    Command1 = button(Frame2, "Command1", QStringLiteral("Borrar"), CreatorLayout::Command1Twips);
    m_detectButton = button(Frame2, "detectButton", QStringLiteral("Detectar"), CreatorLayout::DetectButtonTwips);

    Frame3 = frame(this, "Frame3", QStringLiteral("Guardando"), CreatorLayout::Frame3Twips);
    m_picker = new FolderPicker(Frame3, CreatorLayout::PickerTwips);
    Command2 = button(Frame3, "Command2", QStringLiteral("Guardar"), CreatorLayout::Command2Twips);

    // The canvas shows the toolkit's own background for a picture box, the window's.
    m_document.setBackground(palette().color(QPalette::Window));

    // The grip has no size until applyLayout. The event filter turns its mouse events into the
    // arr_ handlers.
    arr = new QLabel(this);
    arr->setObjectName(QStringLiteral("arr"));
    arr->setCursor(Qt::SizeFDiagCursor);
    arr->installEventFilter(this);

    // The canvas takes focus like the other controls and comes first, before the list.
    Picture1->setFocusPolicy(Qt::StrongFocus);
    // The tab chain runs canvas, list, "Borrar", "Detectar", folder list, drive list, "Guardar".
    setTabOrder(Picture1, List1);
    setTabOrder(List1, Command1);
    setTabOrder(Command1, m_detectButton);
    setTabOrder(m_detectButton, m_picker->folderList());
    setTabOrder(m_picker->folderList(), m_picker->driveList());
    setTabOrder(m_picker->driveList(), Command2);

    connect(Picture1, &TracingCanvas::pressed, this, &CreateChar::Picture1_MouseDown);
    connect(Picture1, &TracingCanvas::pointerMoved, this, &CreateChar::Picture1_MouseMove);
    connect(Picture1, &TracingCanvas::stroked, this, &CreateChar::Picture1_Stroke);
    // After the drop has been completed, so that an error box does not keep the
    // dragging program waiting for its answer.
    connect(Picture1, &TracingCanvas::dropped, this, &CreateChar::Picture1_DragDrop, Qt::QueuedConnection);
    connect(Command1, &QPushButton::clicked, this, &CreateChar::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &CreateChar::Command2_Click);
    // The helper is a child of this window, so Qt deletes it only after the destructor body has
    // run.
    m_detection = new DetectionHelper(this);
    m_detection->setObjectName(QStringLiteral("detectionHelper"));
    connect(m_detectButton, &QPushButton::clicked, this, &CreateChar::detectOutline);
    connect(m_detection, &DetectionHelper::answered, this, &CreateChar::detectionAnswered);
    connect(m_detection, &DetectionHelper::failed, this, &CreateChar::detectionFailed);
    // A click, a stroke, "Borrar", Ctrl+Z or a new picture: what detection looked at is gone.
    connect(&m_document.outline(), &OutlineModel::changed, this, &CreateChar::dropDetection);
    connect(&m_document, &CreatorDocument::strokesChanged, this, &CreateChar::dropDetection);
    // Added to the window, the undo and redo shortcuts work whichever control has focus.
    addUndoKeys();

    applyLayout();
    const QSize size = m_layout.windowPixels();
    resizeWindowTo(size);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(size.width() / 2, size.height() / 2));
    Form_Load();
}

// These disconnections keep the document and the helper from calling back into a window that is
// already partly destroyed.
CreateChar::~CreateChar()
{
    // The document goes before the helper, a child that outlives this body:
    // neither tells this window anything more. The helper ends the program it runs.
    m_document.outline().disconnect(this);
    m_document.disconnect(this);
    m_detection->disconnect(this);
}

// The status texts are static, so they can be had without a window.
QString CreateChar::welcomeText()
{
    return QStringLiteral("Bienvenido al programa. Configure el recorte y guarde el caracter.");
}

QString CreateChar::dropHintText()
{
    return QStringLiteral("Arrastre un archivo de imágen para cargarlo.");
}

QString CreateChar::savedText()
{
    return QStringLiteral("Caracter guardado satisfactoriamente.");
}

QString CreateChar::nothingFoundText()
{
    return QStringLiteral("No se encontró ninguna figura en la imagen.");
}

QString CreateChar::searchingText()
{
    return QStringLiteral("Buscando la figura en la imagen...");
}

// NoAnswer, and any value outside the four cases, falls through to the text about not answering in
// time.
QString CreateChar::helperFailureText(DetectionHelper::Failure failure)
{
    switch (failure) {
    case DetectionHelper::Failure::Missing:
        return QStringLiteral("No se pudo iniciar la detección de la figura.");
    case DetectionHelper::Failure::Crashed:
        return QStringLiteral("La detección de la figura se interrumpió por un fallo.");
    case DetectionHelper::Failure::Nonsense:
        return QStringLiteral("La detección de la figura dio una respuesta no válida.");
    case DetectionHelper::Failure::NoAnswer:
        break;
    }
    return QStringLiteral("La detección de la figura no respondió a tiempo.");
}

QString CreateChar::modelUnreadableText()
{
    return QStringLiteral("Modelo ilegible: se buscó por colores. Reinstálelo con ./scripts/model.");
}

QString CreateChar::modelHintText()
{
    return QStringLiteral("El modelo (./scripts/model) encuentra mejor las figuras en fotos.");
}

// For a 1600x1200 picture and a 400x300 canvas it reads "La imagen mide 1600 x 1200 y el lienzo
// 400 x 300…".
QString CreateChar::fitQuestion(QSize picture, QSize canvas)
{
    return QStringLiteral("La imagen mide %1 x %2 y el lienzo %3 x %4. ¿Reducirla para que quepa entera?")
        .arg(picture.width())
        .arg(picture.height())
        .arg(canvas.width())
        .arg(canvas.height());
}

// The QUndoStack actions enable and disable themselves as the stack changes, and carry its undo
// and redo texts.
void CreateChar::addUndoKeys()
{
    QAction *undo = m_document.outline().undoStack().createUndoAction(this);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction *redo = m_document.outline().undoStack().createRedoAction(this);
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    addActions({undo, redo});
}

// Also rerun after each grip move, so the border is drawn again at the new size.
void CreateChar::Form_Load()
{
    DrawBorder(true);
}

// The document's canvas size is the widget size less a border on each side. If BorderWidth were 2,
// a 404x304 widget would give the document 400x300.
void CreateChar::applyLayout()
{
    estado->setGeometry(m_layout.estadoPixels(120.0 / Twips::PerPixel));
    Frame1->resize(Frame1->width(), m_layout.frame1HeightPixels());
    Picture1->resize(m_layout.picture1Pixels());
    const int border = 2 * TracingCanvas::BorderWidth;
    m_document.setCanvasSize(m_layout.picture1Pixels() - QSize(border, border));
    arr->setGeometry(m_layout.gripPixels());
}

// A resizeEvent sent from inside resize() sees the flag and is skipped. One that arrives later is
// caught by the m_requestedSize check in resizeEvent.
void CreateChar::resizeWindowTo(QSize pixels)
{
    // A window cannot be narrower than a pixel; the layout keeps the exact size.
    m_requestedSize = pixels.expandedTo(QSize(1, 1));
    m_settingSize = true;
    resize(m_requestedSize);
    m_settingSize = false;
}

// A dimension that still matches the layout's pixel size keeps its exact twip value. Only a
// dimension that changed is rebuilt from whole pixels. So when only the height changes, the width
// stays m_layout.windowWidth rather than drifting through rounding.
void CreateChar::resizeEvent(QResizeEvent *event)
{
    DialogFrame::resizeEvent(event);
    // Sizes this window set itself were laid out as they were set.
    if (m_settingSize || (m_laidOut && event->size() == m_requestedSize))
        return;
    const QSize known = m_layout.windowPixels();
    const QSize now = event->size();
    m_layout.windowResized(now.width() == known.width() ? m_layout.windowWidth : Twips::fromWholePixels(now.width()),
                           now.height() == known.height() ? m_layout.windowHeight
                                                          : Twips::fromWholePixels(now.height()));
    m_requestedSize = now;
    m_laidOut = true;
    applyLayout();
}

// Events for any object other than the grip go to the base class. For the grip, the button is
// ignored, and ControlPointer::forward decides whether the event is consumed.
bool CreateChar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != arr)
        return DialogFrame::eventFilter(watched, event);
    const auto press = [this](Qt::MouseButton, float x, float y) { arr_MouseDown(x, y); };
    const auto move = [this](float x, float y) { arr_MouseMove(x, y); };
    return ControlPointer::forward(arr, event, press, move, [this] { arr_MouseUp(); });
}

// The press point is kept in the fields for gripMove to measure every later move from.
void CreateChar::arr_MouseDown(float x, float y)
{
    m_fields.Resizing = Checked::True;
    m_fields.StartX = Twips::toSinglePixels(x);
    m_fields.StartY = Twips::toSinglePixels(y);
}

// Each move recomputes the layout from the press point. It then lays out the controls, resizes the
// window and redraws its border.
void CreateChar::arr_MouseMove(float x, float y)
{
    if (m_fields.Resizing != Checked::True)
        return;
    // The layout runs the resize handler inside each size change, as the
    // window's own resize would; the result is then handed to Qt at once.
    m_layout.gripMove(x, y, m_fields.StartX, m_fields.StartY);
    applyLayout();
    resizeWindowTo(m_layout.windowPixels());
    Form_Load();
}

void CreateChar::arr_MouseUp()
{
    m_fields.Resizing = Checked::False;
}

// The right button adds a count line; any other button traces the point at x, y.
void CreateChar::Picture1_MouseDown(Qt::MouseButton button, float x, float y)
{
    runHandler([&] {
        if (button == Qt::RightButton)
            m_document.outline().addCountLine();
        else
            m_document.outline().tracePoint(x, y);
    });
}

// While detection runs, the status line shows the searching text, so the hint is stored and shown
// when detection ends. Clearing m_statusTellsDetection makes the next detection return to this
// hint.
void CreateChar::Picture1_MouseMove()
{
    m_statusTellsDetection = false;
    if (m_detecting)
        m_statusAfterDetection = dropHintText();
    else
        estado->setText(dropHintText());
}

// detectAgain is read before addStroke. A strokes change reaches dropDetection, which clears
// m_detecting.
void CreateChar::Picture1_Stroke(const OutlineDetection::Stroke &stroke)
{
    // A stroke corrects detection: where the list holds the outline it found,
    // or while it looks for one, it looks again with the stroke.
    const bool detectAgain = m_detecting || m_document.outline().foundWithin();
    m_document.addStroke(stroke);
    if (detectAgain)
        detectOutline();
}

// The busy cursor covers only reading the size and is released before the question box opens.
// Fitting happens only when PictureFit offers it and the user answers Yes; otherwise load gets an
// empty QSize.
void CreateChar::Picture1_DragDrop(const PictureDrop &drop)
{
    runHandler([&] {
        QSize size;
        {
            const BusyCursor busy;
            size = drop.uprightSize();
        }
        const QSize canvas = m_document.canvasSize();
        const bool fit = PictureFit::isOffered(size, canvas) && askToFit(size, canvas);
        const BusyCursor busy;
        m_document.setPicture(drop.load(fit ? PictureFit::fitted(size, canvas) : QSize()));
    });
}

// Yes is the default, so Enter fits. Escape presses No, and any answer but Yes leaves the picture
// unfitted.
bool CreateChar::askToFit(QSize picture, QSize canvas)
{
    QMessageBox box(QMessageBox::Question, QString(), fitQuestion(picture, canvas), QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("fitBox"));
    QPushButton *yes = box.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.setWindowModality(Qt::ApplicationModal);
    PlatformWindow::execWithEmptyTitle(box);
    return box.clickedButton() == yes;
}

// Clearing the document changes the outline and the strokes, which also drops a running detection.
void CreateChar::Command1_Click()
{
    m_document.clear();
    // A fresh start shows the whole canvas again.
    Picture1->resetZoom();
}

// The confirmation box opens only when runHandler reports that the save went through.
void CreateChar::Command2_Click()
{
    const bool saved = runHandler([&] {
        const BusyCursor busy;
        const CreatorDocument::Figure figure = m_document.figure();
        FigureSaver::save(m_picker->path(), figure.picture, figure.lines);
    });
    if (!saved)
        return;
    QMessageBox box(QMessageBox::Information, QString(), savedText(), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("savedBox"));
    box.setWindowModality(Qt::ApplicationModal);
    PlatformWindow::execWithEmptyTitle(box);
}

// The request is built before any state changes. If building it fails inside runHandler, no
// detection starts. The current status is saved to return to, unless it is itself a report on an
// earlier detection.
void CreateChar::detectOutline()
{
    runHandler([&] {
        const OutlineDetection::Request request = m_document.detectionRequest();
        if (!m_statusTellsDetection)
            m_statusAfterDetection = estado->text();
        m_detecting = true;
        showDetecting(true);
        m_detection->ask(request);
    });
}

// showDetecting(false) first puts back the saved status. A result message set after it replaces
// that status.
void CreateChar::detectionAnswered(const DetectionProtocol::Answer &answer)
{
    // A dropped detection has put the window back already.
    if (!m_detecting)
        return;
    m_detecting = false;
    showDetecting(false);
    runHandler([&] {
        if (answer.result.outline.isEmpty()) {
            estado->setText(nothingFoundText());
            return;
        }
        m_document.putFoundOutline(answer.result.outline);
        if (answer.notice == DetectionProtocol::Notice::ModelUnreadable) {
            tellDetection(modelUnreadableText());
        } else if (answer.notice == DetectionProtocol::Notice::ModelMissing && !m_modelHintGiven) {
            m_modelHintGiven = true;
            tellDetection(modelHintText());
        }
    });
}

// A failure after the request was dropped is ignored, like a late answer.
void CreateChar::detectionFailed(DetectionHelper::Failure failure)
{
    if (!m_detecting)
        return;
    m_detecting = false;
    showDetecting(false);
    tellDetection(helperFailureText(failure));
}

void CreateChar::tellDetection(const QString &text)
{
    estado->setText(text);
    m_statusTellsDetection = true;
}

// Any later answer or failure from the dropped request finds m_detecting false and is ignored.
void CreateChar::dropDetection()
{
    if (!m_detecting)
        return;
    // What the helper would answer is no longer wanted: it is ended, and the
    // next press starts it again.
    m_detecting = false;
    m_detection->drop();
    showDetecting(false);
}

// "Detectar" stays disabled while a request is out, so two requests never overlap. Afterwards the
// canvas cursor goes back to the cross.
void CreateChar::showDetecting(bool detecting)
{
    m_detectButton->setEnabled(!detecting);
    if (detecting) {
        setCursor(Qt::BusyCursor);
        Picture1->setCursor(Qt::BusyCursor);
        estado->setText(searchingText());
    } else {
        unsetCursor();
        Picture1->setCursor(Qt::CrossCursor);
        estado->setText(m_statusAfterDetection);
    }
}
