// The workbench ended by the system while it waits for another station's write lock, each station a process of
// its own: the real program, with a test operator loaded into it (OperadorInyectado.cpp) that types and clicks
// as told and says what the program shows, and another station holding the company's write lock
// (BEGIN IMMEDIATE) in a child process. The signal comes while the waiting window is up during a number change,
// an "Aplicar" and a "Grabar"; the other station lets go a moment after it (within the close's wait) or only once
// the program has ended. Either way the program ends by itself with status 0, nothing of the step that waited is
// written, the lock row is given back when the other station let go in time, and nothing is left beside the
// company. Ended during a long save or a long link run, the program writes all of it or nothing. The waiting
// window's close box ends the wait as its Cancelar does, and says so.

#include "platform/ProcesoHijo.h"
#include "schema/EmpresaTemporal.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <sqlite3.h>

namespace {

struct Empresa : EmpresaTemporal {
    bool crear(int lineasPorLado = 0)
    {
        schema::Options opciones;
        opciones.linesPerSide = lineasPorLado;
        return escribirDemo(QString::fromLatin1(schema::kAdminUser), opciones);
    }
};

// Every row a query gives, one text a row, read on a connection of its own that is closed at once.
QStringList filas(const QString& archivo, const char* sql)
{
    QStringList salida;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(archivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 10000);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                QStringList celdas;
                for (int i = 0; i < sqlite3_column_count(st); ++i)
                    celdas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
                salida << celdas.join(QLatin1Char('|'));
            }
        } else {
            salida << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return salida;
}

QStringList bloqueos(const QString& archivo)
{
    return filas(archivo, "SELECT NUMERO FROM V_MV_CTROL_CPTE ORDER BY NUMERO COLLATE BINARY");
}

// The reconciliation tables, whole.
QStringList conciliaciones(const QString& archivo)
{
    QStringList t;
    for (const char* sql : {"SELECT * FROM MV_CONCILIACION_CAB ORDER BY IDCONCILIACION",
                            "SELECT * FROM MV_CONCILIACION ORDER BY ID", "SELECT * FROM MV_CONCILIACION_AUX ORDER BY ID",
                            "SELECT IdCpte, IdCpteAux FROM MV_CONCILIACION_Cpte_AUX ORDER BY IdCpte, IdCpteAux"})
        t << filas(archivo, sql);
    return t;
}

// The engine's files left beside the company.
QStringList diario(const QString& archivo)
{
    QStringList quedan;
    for (const char* fin : {"-wal", "-shm"})
        if (QFileInfo::exists(archivo + QLatin1String(fin)))
            quedan << QLatin1String(fin);
    return quedan;
}

int cuenta(const QString& archivo, const char* sql)
{
    return filas(archivo, sql).value(0).toInt();
}

// Another station that holds the company's write lock from its start until it is told to go.
class OtraEstacion {
public:
    explicit OtraEstacion(const QString& archivo)
        : m_hijo(
              [archivo] {
                  if (sqlite3_open_v2(archivo.toUtf8().constData(), &tDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
                      return QStringLiteral("no abre");
                  return sqlite3_exec(tDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                             ? QStringLiteral("tomado")
                             : QString::fromUtf8(sqlite3_errmsg(tDb));
              },
              [] {
                  sqlite3_exec(tDb, "ROLLBACK", nullptr, nullptr, nullptr);
                  sqlite3_close(tDb);
              })
    {
    }
    bool tomado() const { return m_hijo.texto() == QLatin1String("tomado"); }
    void soltar() { m_hijo.Terminar(); }

private:
    static inline sqlite3* tDb = nullptr;   // the child's own connection
    ProcesoHijo::Vivo m_hijo;
};

// The workbench started for real on the company, with the test operator in it.
class Programa {
public:
    explicit Programa(const Empresa& empresa)
    {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        entorno.insert(QStringLiteral("CONCCUENTAS_HOME"), empresa.carpeta.path());
        entorno.insert(QStringLiteral("TEMP"), empresa.carpeta.path());
        entorno.insert(QStringLiteral("LD_PRELOAD"), qEnvironmentVariable("CONC_OPERADOR"));
        m_proceso.setProcessEnvironment(entorno);
        m_proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_proceso, &QProcess::readyReadStandardOutput, [this] {
            while (m_proceso.canReadLine())
                m_lineas << QString::fromUtf8(m_proceso.readLine()).trimmed();
        });
        m_proceso.start(qEnvironmentVariable("CONC_CONCCUENTAS"), {empresa.lanzamiento});
    }
    ~Programa()
    {
        if (m_proceso.state() != QProcess::NotRunning) {
            m_proceso.kill();
            m_proceso.waitForFinished(30000);
        }
    }

    void ordenar(const QString& orden) { m_proceso.write(orden.toUtf8() + '\n'); }
    // Waits for a line that begins so (said at any time since the start).
    bool dice(const QString& comienzo, int ms = 60000)
    {
        const bool visto = QTest::qWaitFor([&] { return !lineaQueEmpieza(comienzo).isNull() || !vivo(); }, ms);
        return visto && !lineaQueEmpieza(comienzo).isNull();
    }
    QString lineaQueEmpieza(const QString& comienzo) const
    {
        for (const QString& l : m_lineas)
            if (l.startsWith(comienzo))
                return l;
        return QString();
    }
    bool vivo() const { return m_proceso.state() != QProcess::NotRunning; }
    // Ends by itself, with status 0.
    bool terminaBien()
    {
        return QTest::qWaitFor([&] { return !vivo(); }, 60000) && m_proceso.exitStatus() == QProcess::NormalExit
               && m_proceso.exitCode() == 0;
    }
    void finDelSistema() { ::kill(pid_t(m_proceso.processId()), SIGTERM); }
    QString dicho() const { return m_lineas.join(QLatin1Char('\n')); }

private:
    QProcess m_proceso;
    QStringList m_lineas;
};

// The company open in the program, reconciliation 1 taken (its lock row written).
bool conUnoTomado(Programa& p, const QString& archivo)
{
    if (!p.dice(QStringLiteral("ventana FrmConcCuentas")))
        return false;
    p.ordenar(QStringLiteral("campo IdConciliacion"));
    if (QTest::qWaitFor([&] { return bloqueos(archivo) == QStringList{QStringLiteral("00000001")}; }, 60000))
        return true;
    qWarning("lock rows: %s", qPrintable(bloqueos(archivo).join(QLatin1Char(','))));
    return false;
}

// Reconciliation 1 of the bank account over the whole demo, its lines listed.
bool conListas(Programa& p, const QString& archivo, const char* cuenta = schema::kBankAccount)
{
    if (!conUnoTomado(p, archivo))
        return false;
    const QString desde = schema::DemoFirstDay().toString(QStringLiteral("dd/MM/yyyy"));
    const QString hasta = schema::DemoLastDay().toString(QStringLiteral("dd/MM/yyyy"));
    for (const QString& orden : {QStringLiteral("campo Fecha"), QStringLiteral("campo CUENTA ") + QLatin1String(cuenta),
                                 QStringLiteral("campo FechaD ") + desde, QStringLiteral("campo FechaH ") + hasta,
                                 QStringLiteral("boton CmdEjecutar")})
        p.ordenar(orden);
    return p.dice(QStringLiteral("hecho boton CmdEjecutar"));
}

} // namespace

class TstAppLockWaitEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void endWhileWaiting_data()
    {
        QTest::addColumn<QString>("paso");
        QTest::addColumn<bool>("sueltaATiempo");
        for (const char* paso : {"numero", "Aplicar", "Grabar"})
            for (const bool aTiempo : {true, false})
                QTest::addRow("%s, the other station lets go %s", paso, aTiempo ? "in time" : "after the end")
                    << QString::fromLatin1(paso) << aTiempo;
    }
    void endWhileWaiting()
    {
        QFETCH(QString, paso);
        QFETCH(bool, sueltaATiempo);
        Empresa empresa;
        QVERIFY(empresa.crear());
        Programa programa(empresa);
        if (paso == QLatin1String("numero")) {
            QVERIFY2(conUnoTomado(programa, empresa.archivo), qPrintable(programa.dicho()));
        } else {
            QVERIFY2(conListas(programa, empresa.archivo), qPrintable(programa.dicho()));
            programa.ordenar(QStringLiteral("boton cmdComparar"));
            programa.ordenar(QStringLiteral("pulsar"));   // the comparison's word that it is done
            QVERIFY2(programa.dice(QStringLiteral("hecho boton cmdComparar")), qPrintable(programa.dicho()));
        }
        const QStringList antes = conciliaciones(empresa.archivo);

        OtraEstacion otra(empresa.archivo);
        QVERIFY(otra.tomado());
        if (paso == QLatin1String("numero"))
            programa.ordenar(QStringLiteral("campo IdConciliacion 2"));
        else if (paso == QLatin1String("Aplicar"))
            programa.ordenar(QStringLiteral("boton CmdConciliar"));
        else
            programa.ordenar(QStringLiteral("barra GRABAR"));
        QVERIFY2(programa.dice(QStringLiteral("ventana AvisoEspera|Base de datos ocupada")), qPrintable(programa.dicho()));

        programa.finDelSistema();
        // The other station's own moment, a little after the signal and well within the close's wait.
        const QObject momento;   // goes before the other station should a check fail
        if (sueltaATiempo)
            QTimer::singleShot(1500, &momento, [&otra] { otra.soltar(); });
        QVERIFY2(programa.terminaBien(), qPrintable(programa.dicho()));
        otra.soltar();

        QCOMPARE(diario(empresa.archivo), QStringList());
        QCOMPARE(conciliaciones(empresa.archivo), antes);
        QCOMPARE(bloqueos(empresa.archivo),
                 sueltaATiempo ? QStringList() : QStringList{QStringLiteral("00000001")});
    }

    // The waiting window closed by its close box, as by Cancelar: the wait ends, nothing is taken, the program
    // says the wait was cancelled and goes on.
    void theCloseBoxEndsTheWaitAsCancelarDoes_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::newRow("Cancelar") << QStringLiteral("boton Cancelar");
        QTest::newRow("close box") << QStringLiteral("cerrar AvisoEspera");
    }
    void theCloseBoxEndsTheWaitAsCancelarDoes()
    {
        QFETCH(QString, orden);
        Empresa empresa;
        QVERIFY(empresa.crear());
        Programa programa(empresa);
        QVERIFY2(conUnoTomado(programa, empresa.archivo), qPrintable(programa.dicho()));
        OtraEstacion otra(empresa.archivo);
        QVERIFY(otra.tomado());
        programa.ordenar(QStringLiteral("campo IdConciliacion 2"));
        QVERIFY2(programa.dice(QStringLiteral("ventana AvisoEspera|Base de datos ocupada")), qPrintable(programa.dicho()));
        programa.ordenar(orden);
        QVERIFY2(programa.dice(QStringLiteral("mensaje ")), qPrintable(programa.dicho()));
        const QString mensaje = programa.lineaQueEmpieza(QStringLiteral("mensaje "));
        QVERIFY2(mensaje.contains(QStringLiteral("Se canceló la espera")), qPrintable(mensaje));
        QVERIFY2(programa.vivo(), qPrintable(programa.dicho()));
        otra.soltar();
        QCOMPARE(bloqueos(empresa.archivo), QStringList{QStringLiteral("00000001")});
        programa.finDelSistema();
        QVERIFY2(programa.terminaBien(), qPrintable(programa.dicho()));
        QCOMPARE(bloqueos(empresa.archivo), QStringList());
    }

    // Ended while a long write runs (its transaction under way, no other station in the way): all of it is
    // written or none of it, and the close gives the lock row and the journal back.
    void endDuringALongWrite_data()
    {
        QTest::addColumn<QString>("paso");
        // The comparison's marks on thousands of lines, saved.
        QTest::newRow("Grabar of many marks") << QStringLiteral("Grabar");
        // The comparison's lines linked each to each: more links than are written without a question, so the
        // run shows its progress.
        QTest::newRow("link run with its progress") << QStringLiteral("Aplicar");
    }
    void endDuringALongWrite()
    {
        QFETCH(QString, paso);
        const bool grabar = paso == QLatin1String("Grabar");
        Empresa empresa;
        QVERIFY(empresa.crear(grabar ? 5000 : 2000));
        Programa programa(empresa);
        QVERIFY2(conListas(programa, empresa.archivo, schema::kBenchAccount), qPrintable(programa.dicho()));
        programa.ordenar(QStringLiteral("boton cmdComparar"));
        programa.ordenar(QStringLiteral("pulsar"));   // the comparison's word that it is done
        QVERIFY2(programa.dice(QStringLiteral("hecho boton cmdComparar")), qPrintable(programa.dicho()));
        const QStringList antes = conciliaciones(empresa.archivo);
        QString senal;   // what the program says when the write is under way
        if (grabar) {
            programa.ordenar(QStringLiteral("barra GRABAR"));
            senal = QStringLiteral("hago barra GRABAR");
        } else {
            programa.ordenar(QStringLiteral("boton CmdConciliar"));
            programa.ordenar(QStringLiteral("pulsar Sí"));   // the question on that many links
            senal = QStringLiteral("ventana Progreso|Conciliando");
        }
        QVERIFY2(programa.dice(senal, 120000), qPrintable(programa.dicho()));
        programa.finDelSistema();
        QVERIFY2(programa.terminaBien(), qPrintable(programa.dicho()));

        QCOMPARE(diario(empresa.archivo), QStringList());
        QCOMPARE(bloqueos(empresa.archivo), QStringList());
        if (conciliaciones(empresa.archivo) == antes)
            return;   // nothing of it
        // All of it: the header, as many lines marked on each side, and for a link run a link for each pair.
        QCOMPARE(cuenta(empresa.archivo, "SELECT COUNT(*) FROM MV_CONCILIACION_CAB WHERE IDCONCILIACION = 1"), 1);
        const int izquierda = cuenta(empresa.archivo, "SELECT COUNT(*) FROM MV_CONCILIACION WHERE CONCILIADO = 1");
        QVERIFY(izquierda > 0);
        QCOMPARE(cuenta(empresa.archivo, "SELECT COUNT(*) FROM MV_CONCILIACION_AUX WHERE FINALIZADA = 1"), izquierda);
        if (!grabar)
            QCOMPARE(cuenta(empresa.archivo, "SELECT COUNT(*) FROM MV_CONCILIACION_Cpte_AUX"), izquierda * izquierda);
    }
};

QTEST_GUILESS_MAIN(TstAppLockWaitEnd)
#include "tst_app_lock_wait_end.moc"
