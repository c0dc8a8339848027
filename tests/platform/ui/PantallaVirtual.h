#pragma once
// Where a window opens under a real window manager: a virtual X server of one size with a window manager on it
// (Xvfb and Openbox, which scripts/setup installs), both ended when the object goes, and the test program run
// again there as a second process that opens the window and checks where the manager framed it.
//
// Such a test program has two faces, told apart by an environment variable of its own (`marca`): without it, the
// test CTest runs, which makes a screen of each size and runs the program on it; with it, the test of the window
// on that screen, under a QApplication on the X server. Its main is PantallaVirtual::Main:
//
//     int main(int argc, char* argv[])
//     {
//         return PantallaVirtual::Main(argc, argv, kMarca, {QSize(800, 600), QSize(1024, 768)}, [&] {
//             QApplication app(argc, argv);
//             TstVentanaEnPantalla t;   // opens the window; PantallaVirtual::VerificarEntera(ventana)
//             return QTest::qExec(&t, argc, argv);
//         });
//     }

#include <QList>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <functional>

class QWidget;

class PantallaVirtual {
public:
    explicit PantallaVirtual(const QSize& tamano);
    ~PantallaVirtual();
    PantallaVirtual(const PantallaVirtual&) = delete;
    PantallaVirtual& operator=(const PantallaVirtual&) = delete;

    // Why the screen or its window manager could not be had; empty when they run.
    QString error() const { return m_error; }
    QString display() const { return m_display; }

    // Runs the test program on this screen with `marca` set, to its end: nothing when it passed, else what it said
    // of its failures (its whole output goes to the test's log).
    QString Correr(const char* marca) const;

    // The test program's main: with `marca` set, the test on the screen (`enPantalla`, which makes its own
    // application object); without it, one screen of each of the sizes `pantallas`, each with the program run on it.
    static int Main(int& argc, char** argv, const char* marca, const QList<QSize>& pantallas,
                    const std::function<int()>& enPantalla);

    // In the second process: waits until the window shows, framed by the window manager, and checks that its
    // whole frame lies in its screen's room (the screen less its panels). A failure ends the calling test
    // function's checks here: it looks at QTest::currentTestFailed() before going on.
    static void VerificarEntera(QWidget& ventana);

    // A rectangle as the failure messages give it: "x,y wxh".
    static QString Texto(const QRect& r);

private:
    QTemporaryDir m_carpeta;
    QProcess m_servidor;
    QProcess m_gestor;
    QString m_display;
    QString m_error;
};
