// Ending in Spanish where there is no display, before and while Qt opens it.

#include "Pantalla.h"

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QMessageLogContext>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace ui {

namespace {

// One of Qt's messages held back while the display is being opened.
struct Retenido {
    QtMsgType tipo;
    QByteArray categoria;
    QString texto;
};

QtMessageHandler g_anterior = nullptr;
QList<Retenido>* g_retenidos = nullptr;
QString g_programa;

QByteArray variable(const char* nombre)
{
    return qgetenv(nombre).trimmed();
}

[[noreturn]] void terminarSinPantalla(const QString& porQue)
{
    const QString linea = QStringLiteral("%1: no se encontró una pantalla donde mostrar sus ventanas (%2). Inícielo "
                                         "dentro de una sesión gráfica, o bajo xvfb-run.\n")
                              .arg(g_programa, porQue);
    std::fputs(linea.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Half made, the application object must not be taken apart: the process ends here.
    std::_Exit(1);
}

// While the display is being opened: Qt's messages about its platform wait; its end for want of one is said in
// Spanish.
void mientrasSeAbre(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    if (tipo == QtFatalMsg && texto.contains(QLatin1String("platform plugin"))) {
        const QByteArray pantalla = variable("DISPLAY");
        terminarSinPantalla(pantalla.isEmpty()
                                ? QStringLiteral("Qt no pudo abrir ninguna")
                                : QStringLiteral("no se pudo abrir la pantalla %1").arg(QString::fromLocal8Bit(pantalla)));
    }
    const QByteArray categoria(contexto.category ? contexto.category : "");
    if (g_retenidos && categoria.startsWith("qt.qpa")) {
        g_retenidos->append({tipo, categoria, texto});
        return;
    }
    if (g_anterior)
        g_anterior(tipo, contexto, texto);
    else
        std::fprintf(stderr, "%s\n", qPrintable(texto));
}

// The platforms Qt will try: the one named on the command line, else in QT_QPA_PLATFORM, else its default.
QStringList plataformas(int argc, char** argv)
{
    QString nombradas;
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            nombradas = QString::fromLocal8Bit(argv[i + 1]);
    if (nombradas.isEmpty())
        nombradas = QString::fromLocal8Bit(variable("QT_QPA_PLATFORM"));
    QStringList lista;
    for (const QString& p : nombradas.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        lista << p.section(QLatin1Char(':'), 0, 0).trimmed();
    lista.removeAll(QString());
    if (lista.isEmpty()) {
        lista << QStringLiteral("xcb");
        if (variable("XDG_SESSION_TYPE") == "wayland")
            lista << QStringLiteral("wayland");
    }
    return lista;
}

// Whether the display a platform shows its windows on is there to be tried: X11's is named by DISPLAY, Wayland's
// by WAYLAND_DISPLAY or found at its default place; the other platforms (offscreen, vnc, eglfs) need none.
bool tienePantalla(const QString& plataforma)
{
    if (plataforma == QLatin1String("xcb"))
        return !variable("DISPLAY").isEmpty();
    if (plataforma.startsWith(QLatin1String("wayland"))) {
        const QByteArray carpeta = variable("XDG_RUNTIME_DIR");
        return !variable("WAYLAND_DISPLAY").isEmpty()
            || (!carpeta.isEmpty() && QFileInfo::exists(QString::fromLocal8Bit(carpeta) + QStringLiteral("/wayland-0")));
    }
    return true;
}

} // namespace

int& ExigirPantalla(int& argc, char** argv)
{
    g_programa = argc > 0 && argv[0] ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QString();
    const QStringList candidatas = plataformas(argc, argv);
    if (std::none_of(candidatas.begin(), candidatas.end(), tienePantalla))
        terminarSinPantalla(QStringLiteral("ni DISPLAY ni WAYLAND_DISPLAY están definidas"));
    static QList<Retenido> retenidos;
    retenidos.clear();
    g_retenidos = &retenidos;
    g_anterior = qInstallMessageHandler(mientrasSeAbre);
    return argc;
}

void PantallaAbierta()
{
    if (!g_retenidos)
        return;
    qInstallMessageHandler(g_anterior);
    const QList<Retenido> retenidos = std::exchange(*g_retenidos, {});
    g_retenidos = nullptr;
    for (const Retenido& r : retenidos) {
        QMessageLogger logger(nullptr, 0, nullptr, r.categoria.constData());
        switch (r.tipo) {
        case QtDebugMsg: logger.debug("%s", qPrintable(r.texto)); break;
        case QtInfoMsg: logger.info("%s", qPrintable(r.texto)); break;
        case QtWarningMsg: logger.warning("%s", qPrintable(r.texto)); break;
        default: logger.critical("%s", qPrintable(r.texto)); break;
        }
    }
}

} // namespace ui
