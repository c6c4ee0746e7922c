/*
 * Builds the open dialog as a fixed-size tool window: a FolderPicker, plus "Abrir" and "Cancelar"
 * buttons placed in twips. The tab order runs from the drive list through the folder list to both
 * buttons. "Abrir" emits folderChosen with the picked path and leaves closing to whoever receives
 * it; "Cancelar" closes the window.
 */
#include "openchar.h"

#include "figure/figurefolder.h"
#include "folders/drivelist.h"
#include "folders/folderlist.h"
#include "folders/folderpicker.h"

#include <QPushButton>

namespace {

// Creates a named button that never becomes the default.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *command = new QPushButton(caption, parent);
    command->setObjectName(QLatin1String(name));
    // Neither button is the default one: Enter elsewhere does not open.
    command->setAutoDefault(false);
    command->setDefault(false);
    return command;
}

} // namespace

// setFixedSize takes the size the base class gave from 6510x4815 twips, so the dialog cannot be
// resized.
OpenChar::OpenChar(Fields &fields)
    : DialogFrame(fields, Qt::Tool, {QStringLiteral("Abrir caracter de disco"), CloseImageTwips, QSize(6510, 4815)})
{
    setObjectName(QStringLiteral("OpenChar"));
    setWindowTitle(QStringLiteral("Seleccionar caracter"));
    setFixedSize(size());

    // Every load starts from the platform's defaults: the folder the program
    // runs in, on the volume that holds it.
    m_picker = new FolderPicker(this, {360, 600, 5775, 3375});
    Command1 = button(this, "Command1", QStringLiteral("Abrir"));
    placeTwips(Command1, Command1Twips);
    Command2 = button(this, "Command2", QStringLiteral("Cancelar"));
    placeTwips(Command2, Command2Twips);
    connect(Command1, &QPushButton::clicked, this, &OpenChar::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &OpenChar::Command2_Click);

    setTabOrder(m_picker->driveList(), m_picker->folderList());
    setTabOrder(m_picker->folderList(), Command1);
    setTabOrder(Command1, Command2);
    // Focus starts on the drive list, the first stop in the tab order.
    m_picker->driveList()->setFocus();

    Form_Load();
}

void OpenChar::Form_Load()
{
    DrawBorder(false);
}

// The dialog stays open here. Closing it is left to whoever shows the figure.
void OpenChar::Command1_Click()
{
    emit folderChosen(FigureFolder::withSeparator(m_picker->path()));
}

// A Form window deletes itself when closed, so this unloads the dialog, and its fields survive.
void OpenChar::Command2_Click()
{
    close();
}
