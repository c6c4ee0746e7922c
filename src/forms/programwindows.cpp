#include "programwindows.h"

#include "forms/about.h"
#include "forms/applyfigure.h"
#include "forms/character.h"
#include "forms/createchar.h"
#include "forms/form.h"
#include "forms/openchar.h"
#include "platform/errorbox.h"
#include "widgets/busycursor.h"

ProgramWindows::ProgramWindows(std::function<void()> end)
    : m_lifetime(std::move(end))
{
    form<Character>().setWiring([this](Character *window) { wireCharacter(window); });
    form<OpenChar>().setWiring([this](OpenChar *dialog) { wireOpenChar(dialog); });
}

ProgramWindows::~ProgramWindows()
{
    form<Character>().setWiring({});
    form<OpenChar>().setWiring({});
}

void ProgramWindows::showFigureWindow()
{
    form<Character>().show();
}

void ProgramWindows::applyFigure(const QString &folder)
{
    ApplyFigure(form<Character>(), folder);
}

// Each request is one event handler of its own: a failure shows its box, and
// the program goes on.
void ProgramWindows::wireCharacter(Character *window)
{
    connect(window, &Character::openFigureRequested, this, [] { runHandler([] { form<OpenChar>().show(); }); });
    connect(window, &Character::creatorRequested, this, [] { runHandler([] { form<CreateChar>().show(); }); });
    connect(window, &Character::aboutRequested, this, [] { runHandler([] { form<about>().showModal(); }); });
    connect(window, &Character::exitRequested, this, [this] { m_lifetime.endNow(); });
}

void ProgramWindows::wireOpenChar(OpenChar *dialog)
{
    connect(dialog, &OpenChar::folderChosen, this,
            [this, dialog](const QString &folder) { openFigure(dialog, folder); });
}

// The dialog closes only once the figure shows; a figure that fails leaves the
// figure window as it was and the dialog open, to choose another folder.
void ProgramWindows::openFigure(OpenChar *dialog, const QString &folder)
{
    runHandler([&] {
        const BusyCursor busy;
        applyFigure(folder);
        dialog->close();
    });
}
