// An operator for the real programs in tests. Loaded into the program's own process (LD_PRELOAD) it starts with
// the program's application object and takes orders from the test, one a line on the program's standard input,
// doing each on the program's widgets as an operator would; and it tells the test, one a line on standard
// output, what the program shows: every window that comes up or goes ("ventana <name>|<title>", "fin ventana")
// and every message box ("mensaje <title>|<text>"). It knows no code of the program, only its widgets' names.
//
// Orders:
//   campo <data field> [<text>]   the header field: its text replaced when one is given, then Enter
//   boton <object name>           a click on the button with that name
//   barra <key>                   the command bar's button of that key (GRABAR, ...)
//   pulsar [<text>]               the message box's button with that text (its default one without)
//   cerrar <object name>          the window's close box, as the window manager sends it

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QSet>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>
#include <unistd.h>

namespace {

void decir(const QString& linea)
{
    QString una = linea;
    una.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    std::fputs(una.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString nombreDe(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

template <typename T>
T* buscar(const QString& nombre)
{
    for (QWidget* arriba : QApplication::topLevelWidgets())
        for (T* w : arriba->findChildren<T*>(nombre))
            if (w->isVisible() && w->isEnabled())
                return w;
    return nullptr;
}

QLineEdit* campo(const QString& dataField)
{
    for (QWidget* arriba : QApplication::topLevelWidgets())
        for (QLineEdit* w : arriba->findChildren<QLineEdit*>())
            if (w->property("DataField").toString().compare(dataField, Qt::CaseInsensitive) == 0 && w->isVisible())
                return w;
    return nullptr;
}

QMessageBox* mensajeArriba()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible())
            return m;
    return nullptr;
}

// Every window shown or gone since the last look.
void mirarVentanas()
{
    static QSet<QWidget*> vistas;
    QSet<QWidget*> ahora;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        ahora.insert(w);
        if (vistas.contains(w))
            continue;
        if (auto* m = qobject_cast<QMessageBox*>(w))
            decir(QStringLiteral("mensaje %1|%2").arg(m->windowTitle(), m->text()));
        else
            decir(QStringLiteral("ventana %1|%2").arg(nombreDe(w), w->windowTitle()));
    }
    for (QWidget* w : std::as_const(vistas))
        if (!ahora.contains(w))
            decir(QStringLiteral("fin ventana"));
    vistas = ahora;
}

// The action of an order once what it needs is on screen; empty while it is not.
std::function<void()> accion(const QStringList& orden)
{
    const QString que = orden.value(0);
    const QString nombre = orden.value(1);
    if (que == QLatin1String("campo")) {
        QPointer<QLineEdit> w = campo(nombre);
        if (!w || !w->isEnabled())
            return {};
        const std::optional<QString> texto = orden.size() > 2 ? std::optional(orden.value(2)) : std::nullopt;
        return [w, texto] {
            w->setFocus();
            if (texto)
                w->setText(*texto);
            QTest::keyClick(w, Qt::Key_Return);
        };
    }
    if (que == QLatin1String("boton")) {
        QPointer<QAbstractButton> b = buscar<QAbstractButton>(nombre);
        if (!b)
            return {};
        return [b] { b->click(); };
    }
    if (que == QLatin1String("barra")) {
        for (QWidget* arriba : QApplication::topLevelWidgets())
            for (QAction* a : arriba->findChildren<QAction*>(nombre))
                if (a->isEnabled() && a->isVisible())
                    return [a = QPointer<QAction>(a)] { a->trigger(); };
        return {};
    }
    if (que == QLatin1String("pulsar")) {
        QMessageBox* m = mensajeArriba();
        if (!m)
            return {};
        QAbstractButton* b = m->defaultButton();
        if (!nombre.isEmpty()) {
            b = nullptr;
            for (QAbstractButton* boton : m->buttons())
                if (boton->text().remove(QLatin1Char('&')) == orden.mid(1).join(QLatin1Char(' ')))
                    b = boton;
        }
        if (!b)
            return {};
        return [b = QPointer<QAbstractButton>(b)] { b->click(); };
    }
    if (que == QLatin1String("cerrar")) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == nombre && w->windowHandle())
                // What the platform does on the window manager's close request.
                return [v = QPointer<QWindow>(w->windowHandle())] {
                    QCloseEvent cierre;
                    QCoreApplication::sendEvent(v, &cierre);
                };
        return {};
    }
    decir(QStringLiteral("no entiendo %1").arg(orden.join(QLatin1Char(' '))));
    return [] {};
}

// Orders are done in order, each once what it needs is on screen. Each runs as an event of its own, so that
// what it starts (a modal window, a wait that runs the events) leaves the look and the next orders free to run.
QList<QStringList> gOrdenes;

void seguir()
{
    mirarVentanas();
    if (gOrdenes.isEmpty())
        return;
    const QStringList orden = gOrdenes.first();
    const std::function<void()> hacer = accion(orden);
    if (!hacer)
        return;
    gOrdenes.removeFirst();
    const QString texto = orden.join(QLatin1Char(' '));
    decir(QStringLiteral("hago ") + texto);
    QTimer::singleShot(0, QCoreApplication::instance(), [hacer, texto] {
        hacer();
        decir(QStringLiteral("hecho ") + texto);
    });
}

void arrancar()
{
    // Only the program itself: not the processes it starts.
    qunsetenv("LD_PRELOAD");
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    auto* entrada = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(entrada, &QSocketNotifier::activated, entrada, [entrada] {
        static QByteArray pendiente;
        char bloque[512];
        const ssize_t n = ::read(STDIN_FILENO, bloque, sizeof bloque);
        if (n <= 0) {
            entrada->setEnabled(false);
            return;
        }
        pendiente.append(bloque, n);
        qsizetype fin;
        while ((fin = pendiente.indexOf('\n')) >= 0) {
            const QString linea = QString::fromUtf8(pendiente.left(fin)).trimmed();
            pendiente.remove(0, fin + 1);
            if (!linea.isEmpty())
                gOrdenes.append(linea.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        }
    });
    auto* reloj = new QTimer(QCoreApplication::instance());
    QObject::connect(reloj, &QTimer::timeout, reloj, seguir);
    reloj->start(50);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(arrancar)
