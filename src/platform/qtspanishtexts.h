#pragma once

class QCoreApplication;

// Qt's own texts (standard buttons, the context menus of text fields, file
// dialogs) in Spanish, like the rest of the program, whatever the user's locale.
class QtSpanishTexts
{
public:
    // Loads Qt's Spanish translations from where Qt keeps its translations and
    // installs them in app, which owns them. Returns false if they are missing.
    static bool install(QCoreApplication *app);
};
