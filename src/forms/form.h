#pragma once

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <functional>

// One application-wide instance of a window kind. The instance lives for the whole
// run and keeps the form's own fields; its window and controls exist only while
// the form is loaded. Showing an unloaded form loads it (builds the window afresh
// from its layout); closing the window unloads it, and the fields survive.
//
// Window must be a QWidget built as Window(Window::Fields &) that deletes itself
// when closed (Qt::WA_DeleteOnClose).
template <typename Window>
class Form
{
public:
    using Fields = typename Window::Fields;

    bool isLoaded() const { return !m_window.isNull(); }
    Window *window() const { return m_window.data(); }
    Fields &fields() { return m_fields; }

    Window *load()
    {
        if (!m_window) {
            m_window = new Window(m_fields);
            if (m_wire)
                m_wire(m_window);
        }
        return m_window;
    }

    // What connects each window of this kind to the rest of the program: run on
    // every load, and at once on a window already loaded, as a window that was
    // closed is built afresh with no connections.
    void setWiring(std::function<void(Window *)> wire)
    {
        m_wire = std::move(wire);
        if (m_window && m_wire)
            m_wire(m_window);
    }

    // Modeless: the caller goes on at once.
    Window *show()
    {
        load();
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        return m_window;
    }

    // Modal to the whole program: returns once the window has been unloaded.
    void showModal()
    {
        load();
        m_window->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        QObject::connect(m_window, &QObject::destroyed, &loop, &QEventLoop::quit);
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        loop.exec(QEventLoop::DialogExec);
    }

    void unload() { delete m_window.data(); }

private:
    QPointer<Window> m_window;
    Fields m_fields{};
    std::function<void(Window *)> m_wire;
};

// The single instance of each window kind.
template <typename Window>
Form<Window> &form()
{
    static Form<Window> instance;
    return instance;
}
