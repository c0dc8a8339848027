#pragma once
// Runs a piece of a test as a process of its own, as a second station really runs: the test program started
// again with `--pieza <name> <arguments...>`, so the piece begins in a fresh process with one thread, not in a
// fork of a test that already runs threads (the child of such a fork may hang on a lock another thread held, as
// it does under the sanitizers). The piece says what it has to say a line at a time on its standard output and
// takes the test's word a line at a time on its standard input; its error output is the test's.
//
// A test program that has pieces registers them at namespace scope and ends with CONC_QTEST_MAIN_CON_PIEZAS:
//
//     const bool registrada = ProcesoAparte::Registrar("estacion", [](const QStringList& args) { ...; return 0; });
//     ...
//     CONC_QTEST_MAIN_CON_PIEZAS(TstAlgo)
//
// In the test, ProcesoAparte p("estacion", {archivo}); then p.Leer(), p.Decir(...), p.Matar() or p.Esperar().
//
// A piece and its test that take turns (each does a step while the other waits) say so with the word "turno":
// the piece's AvisarTurno() and Oir(), the test's EsperarTurno() and DarTurno().

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <csignal>
#include <functional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class ProcesoAparte {
public:
    using Pieza = std::function<int(const QStringList& argumentos)>;

    struct Fin {
        bool porSenal = false;   // ended by a signal (senal), else exited with codigo
        int senal = 0;
        int codigo = -1;
        QString texto;           // what it printed that no Leer took

        // That text without the line break that ends it: the piece's last word, as it gave it to Avisar.
        QString dicho() const { return texto.endsWith(QLatin1Char('\n')) ? texto.chopped(1) : texto; }
    };

    static constexpr const char* kTurno = "turno";

    // A test's reading gives up after this long: a piece that neither speaks nor ends is a failure, not a hang.
    static constexpr int kEsperaMaximaMs = 120000;

    // ---- In the piece's process ----

    static bool Registrar(const QString& nombre, Pieza pieza)
    {
        piezas().insert(nombre, std::move(pieza));
        return true;
    }

    // Runs the piece the command line names and gives its exit status; -1 when the program runs as the test.
    static int CorrerSiEsPieza(int argc, char** argv)
    {
        if (argc < 3 || QByteArray(argv[1]) != "--pieza")
            return -1;
        const auto pieza = piezas().constFind(QString::fromLocal8Bit(argv[2]));
        if (pieza == piezas().constEnd()) {
            ::fprintf(stderr, "no piece named %s\n", argv[2]);
            return 97;
        }
        QStringList argumentos;
        for (int i = 3; i < argc; ++i)
            argumentos << QString::fromUtf8(argv[i]);
        return (*pieza)(argumentos);
    }

    // One line to the test (a line break in `texto` would split it).
    static void Avisar(const QString& texto)
    {
        escribirTodo(STDOUT_FILENO, texto.toUtf8() + '\n');
    }

    // The piece's step is done: the test's turn.
    static void AvisarTurno() { Avisar(QString::fromLatin1(kTurno)); }

    // The test's next line; false when the test has closed its side (it ended or was told to end the piece).
    static bool Oir(QString* linea = nullptr)
    {
        QByteArray leido;
        char c;
        for (;;) {
            const ssize_t n = ::read(STDIN_FILENO, &c, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            if (c == '\n')
                break;
            leido.append(c);
        }
        if (linea)
            *linea = QString::fromUtf8(leido);
        return true;
    }

    // ---- In the test ----

    ProcesoAparte(const QString& pieza, const QStringList& argumentos = {})
    {
        // A word to a piece that has already ended fails (Decir says nothing then) rather than ending the test.
        ::signal(SIGPIPE, SIG_IGN);
        int alHijo[2], delHijo[2];
        if (::pipe2(alHijo, O_CLOEXEC) != 0)
            return;
        if (::pipe2(delHijo, O_CLOEXEC) != 0) {
            ::close(alHijo[0]);
            ::close(alHijo[1]);
            return;
        }
        // Everything exec needs is made before the fork: the child only moves descriptors and execs.
        std::vector<QByteArray> textos{QFile::encodeName(QCoreApplication::applicationFilePath()), "--pieza",
                                       pieza.toUtf8()};
        for (const QString& a : argumentos)
            textos.push_back(a.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& t : textos)
            argv.push_back(t.data());
        argv.push_back(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(alHijo[0], STDIN_FILENO);
            ::dup2(delHijo[1], STDOUT_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(alHijo[0]);
        ::close(delHijo[1]);
        m_alHijo = alHijo[1];
        m_delHijo = delHijo[0];
        if (m_pid < 0)
            cerrar();
    }
    ~ProcesoAparte()
    {
        if (m_pid > 0)
            Matar(SIGKILL);
        cerrar();
    }
    ProcesoAparte(const ProcesoAparte&) = delete;
    ProcesoAparte& operator=(const ProcesoAparte&) = delete;

    pid_t pid() const { return m_pid; }

    // The piece's next line; false when it ended (or said nothing for kEsperaMaximaMs).
    bool Leer(QString* linea = nullptr)
    {
        for (;;) {
            const qsizetype fin = m_leido.indexOf('\n');
            if (fin >= 0) {
                if (linea)
                    *linea = QString::fromUtf8(m_leido.left(fin));
                m_leido.remove(0, fin + 1);
                return true;
            }
            if (!leerMas())
                return false;
        }
    }

    // Reads lines until one equals `esperada`; false when the piece ended first.
    bool LeerHasta(const QString& esperada)
    {
        QString linea;
        while (Leer(&linea))
            if (linea == esperada)
                return true;
        return false;
    }

    // Waits for the piece's step: false when it ended first, or said anything else (kept in `otraCosa`: what
    // stopped it, as a rule).
    bool EsperarTurno(QString* otraCosa = nullptr)
    {
        QString linea;
        if (!Leer(&linea))
            return false;
        if (linea == QLatin1String(kTurno))
            return true;
        if (otraCosa)
            *otraCosa = linea;
        return false;
    }

    // The test's step is done: the piece's Oir() returns.
    void DarTurno() { Decir(QString::fromLatin1(kTurno)); }

    void Decir(const QString& texto)
    {
        if (m_alHijo >= 0)
            escribirTodo(m_alHijo, texto.toUtf8() + '\n');
    }

    // Ends the piece with `senal` and waits for its end: true when the signal ended it.
    bool Matar(int senal = SIGKILL)
    {
        if (m_pid <= 0 || ::kill(m_pid, senal) != 0)
            return false;
        const Fin fin = Esperar(false);
        return fin.porSenal && fin.senal == senal;
    }

    // Sends `senal` and leaves the piece running (a signal in the middle of a wait).
    bool Senal(int senal) { return m_pid > 0 && ::kill(m_pid, senal) == 0; }

    // Waits for the piece's end, first closing its standard input when `cerrarEntrada` (its Oir then gives false).
    Fin Esperar(bool cerrarEntrada = true)
    {
        Fin fin;
        if (cerrarEntrada && m_alHijo >= 0) {
            ::close(m_alHijo);
            m_alHijo = -1;
        }
        while (leerMas()) {
        }
        fin.texto = QString::fromUtf8(m_leido);
        m_leido.clear();
        if (m_pid > 0) {
            int estado = 0;
            while (::waitpid(m_pid, &estado, 0) < 0 && errno == EINTR) {
            }
            m_pid = -1;
            fin.porSenal = WIFSIGNALED(estado);
            fin.senal = fin.porSenal ? WTERMSIG(estado) : 0;
            fin.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
        }
        cerrar();
        return fin;
    }

    // Starts the piece, lets it run to its end and gives how it ended and all it printed.
    static Fin Ejecutar(const QString& pieza, const QStringList& argumentos = {})
    {
        ProcesoAparte p(pieza, argumentos);
        return p.Esperar();
    }

private:
    static QHash<QString, Pieza>& piezas()
    {
        static QHash<QString, Pieza> registradas;
        return registradas;
    }

    static void escribirTodo(int fd, const QByteArray& texto)
    {
        qsizetype escrito = 0;
        while (escrito < texto.size()) {
            const ssize_t n = ::write(fd, texto.constData() + escrito, size_t(texto.size() - escrito));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            escrito += n;
        }
    }

    bool leerMas()
    {
        if (m_delHijo < 0)
            return false;
        pollfd p{m_delHijo, POLLIN, 0};
        int listo;
        while ((listo = ::poll(&p, 1, kEsperaMaximaMs)) < 0 && errno == EINTR) {
        }
        char bloque[4096];
        const ssize_t n = listo == 1 ? ::read(m_delHijo, bloque, sizeof bloque) : -1;
        if (n <= 0) {
            ::close(m_delHijo);
            m_delHijo = -1;
            return false;
        }
        m_leido.append(bloque, n);
        return true;
    }

    void cerrar()
    {
        for (int* fd : {&m_alHijo, &m_delHijo})
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
    }

    pid_t m_pid = -1;
    int m_alHijo = -1;
    int m_delHijo = -1;
    QByteArray m_leido;
};

// A QtTest main without a GUI whose program also runs the pieces its file registers.
#define CONC_QTEST_MAIN_CON_PIEZAS(TestObject)                                                                    \
    int main(int argc, char** argv)                                                                              \
    {                                                                                                            \
        QCoreApplication app(argc, argv);                                                                        \
        if (const int pieza = ProcesoAparte::CorrerSiEsPieza(argc, argv); pieza >= 0)                            \
            return pieza;                                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                 \
        TestObject tc;                                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                               \
        return QTest::qExec(&tc, argc, argv);                                                                    \
    }
