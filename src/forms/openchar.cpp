#include "openchar.h"

#include "figure/figurefolder.h"
#include "forms/applyfigure.h"
#include "forms/busycursor.h"
#include "forms/errorbox.h"
#include "frame/drivelist.h"
#include "frame/folderlist.h"

#include <QLabel>
#include <QPushButton>

namespace {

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

OpenChar::OpenChar(Fields &fields)
    : DialogFrame(fields, Qt::Tool)
{
    setObjectName(QStringLiteral("OpenChar"));
    setWindowTitle(QStringLiteral("Seleccionar caracter"));
    resizeTwips(6510, 4815);
    setFixedSize(size());

    Label1->setText(QStringLiteral("Abrir caracter de disco"));
    placeTwips(Image1, 6120, 120, 480, 480);
    placeTwips(Drive1, 360, 600, 5775, 315);
    placeTwips(Dir1, 360, 960, 5775, 3015);
    Command1 = button(this, "Command1", QStringLiteral("Abrir"));
    placeTwips(Command1, 360, 4200, 1215, 375);
    Command2 = button(this, "Command2", QStringLiteral("Cancelar"));
    placeTwips(Command2, 1800, 4200, 1215, 375);
    connect(Command1, &QPushButton::clicked, this, &OpenChar::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &OpenChar::Command2_Click);

    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, Command1);
    setTabOrder(Command1, Command2);
    Drive1->setFocus();

    // Every load starts from the platform's defaults: the folder the program
    // runs in, on the volume that holds it.
    openStartFolder();

    Form_Load();
}

void OpenChar::Form_Load()
{
    DrawBorder(false);
}

void OpenChar::Command1_Click()
{
    runHandler([&] {
        const BusyCursor busy;
        ApplyFigure(FigureFolder::withSeparator(Dir1->path()));
        close();
    });
}

void OpenChar::Command2_Click()
{
    close();
}
