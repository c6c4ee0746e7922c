#pragma once

#include <QObject>

#include <functional>

// Decides when the program ends: at once on "Salir", otherwise when no window of
// it is open any more, whatever its kind. Qt's own rule counts only primary
// windows, so a tool window left alone would keep nothing from quitting.
class ProgramLifetime : public QObject
{
    Q_OBJECT

public:
    // end is what ending means; by default the event loops are left.
    explicit ProgramLifetime(std::function<void()> end = {});
    // Deletes the windows still open, so nothing outlives the application.
    ~ProgramLifetime() override;

    // "Salir": ends the program even with windows open; an unsaved figure in the
    // creator is lost without a question.
    void endNow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkLater();
    void check();

    std::function<void()> m_end;
    bool m_checkPending = false;
};
