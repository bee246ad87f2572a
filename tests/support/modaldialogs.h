#pragma once

// Driving the program's modal windows from a test: a window opened by a
// command runs its own event loop, so the test works it from a timer.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>

// The child of that object name; the test cannot go on without it.
template <typename W>
W *child(QObject *window, const char *name)
{
    W *found = window->findChild<W *>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// Clicks near the left end, where a check box has its box.
inline void click(QWidget *window, const char *name)
{
    auto *button = child<QAbstractButton>(window, name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Works the modal window that the next command opens, once it is up and
// active (shortcuts such as F1 reach the active window only). A check that
// failed half way leaves the window open: it is closed, so that the test
// goes on to report.
inline void whenModal(std::function<void(QDialog *)> work)
{
    QTimer::singleShot(0, [work] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        work(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}
