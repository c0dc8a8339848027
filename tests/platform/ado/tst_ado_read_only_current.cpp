// A company this user cannot write, opened read-only, shows the file as it is at each read: the owner's rows
// written since the opening show at the next read, while the owner still works on the company and after it
// closed it, and those written while a read is under way show in that read; another file put at the name of the
// owner's moved file is not read through the owner's journal; nothing is left beside the file by the reader.
//
// The reader is a process of its own (a piece of this program, started afresh), run as a user who cannot write
// the company; the owner is the test itself. They take turns: the reader says "turno" when its step is done and
// waits for the test's word, and says what it read last.

#include "EmpresaDeNotas.h"
#include "platform/ProcesoAparte.h"
#include "platform/ProcesoHijo.h"

#include <QTest>
#include <functional>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kLecturas = 4;

// The rows and their total, as a ledger report reads them.
QString resumen(ado::Connection& cn)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT COUNT(*) AS N, SUM(ID) AS S FROM NOTAS"), &cn);
    return rs.Fields(QStringLiteral("N")).Value().toText() + QLatin1Char('/')
        + rs.Fields(QStringLiteral("S")).Value().toText();
}

QString esperado(qint64 filas)
{
    return QString::number(filas) + QLatin1Char('/') + QString::number(filas * (filas + 1) / 2);
}

// ---- The reader's piece ----

// The reader's step is done: it tells the owner and waits for the owner's (or for the test's end).
void turnoDelLector()
{
    ProcesoAparte::AvisarTurno();
    ProcesoAparte::Oir();
}

// Opens `archivo` as a user who cannot write it, then `lee` on it; says "read-only" (or "written") and what it
// read, or the error that stopped it, joined by spaces.
int leerSinPermiso(const QString& archivo, const std::function<void(ado::Connection&, QStringList&)>& lee)
{
    ProcesoHijo::SinPrivilegios();
    ado::Connection cn;
    cn.WhenUnwritable = ado::UnwritableFile::OpenReadOnly;
    QStringList leido;
    try {
        cn.Open(textoDe(archivo));
        leido << (cn.ReadOnlyReason().isEmpty() ? QStringLiteral("written") : QStringLiteral("read-only"));
        lee(cn, leido);
    } catch (const ado::Error& e) {
        leido << e.Description;
    }
    ProcesoAparte::Avisar(leido.join(QLatin1Char(' ')));
    return 0;
}

// Reads kLecturas times, the owner's turn between each two.
const bool lectorDeCadaVez = ProcesoAparte::Registrar(QStringLiteral("lee cada vez"), [](const QStringList& a) {
    return leerSinPermiso(a.value(0), [](ado::Connection& cn, QStringList& leido) {
        for (int lectura = 1; lectura <= kLecturas; ++lectura) {
            leido << resumen(cn);
            if (lectura < kLecturas)
                turnoDelLector();
        }
    });
});

// Reads once, giving the owner its turn at the read's first statement; says when the read is done.
const bool lectorDeUnaLectura = ProcesoAparte::Registrar(QStringLiteral("lee una vez"), [](const QStringList& a) {
    return leerSinPermiso(a.value(0), [](ado::Connection& cn, QStringList& leido) {
        bool primera = true;
        cn.setStatementLog([&](const QString&) {
            if (std::exchange(primera, false))
                turnoDelLector();
        });
        leido << resumen(cn);
        ProcesoAparte::AvisarTurno();
    });
});

// Reads three times, the owner's turn between each two; a refused read is told in brackets.
const bool lectorQueSigue = ProcesoAparte::Registrar(QStringLiteral("lee tres veces"), [](const QStringList& a) {
    return leerSinPermiso(a.value(0), [](ado::Connection& cn, QStringList& leido) {
        for (int lectura = 1; lectura <= 3; ++lectura) {
            try {
                leido << resumen(cn);
            } catch (const ado::Error& e) {
                leido << QStringLiteral("[%1]").arg(e.Description);
            }
            if (lectura < 3)
                turnoDelLector();
        }
    });
});

// ---- The owner's side, in the test ----

// The owner's turn comes when the reader says its step is done; a reader that ended or said anything else
// (what stopped it) never read, and stops the owner.
void esperarAlLector(ProcesoAparte& lector)
{
    QString dicho;
    if (!lector.EsperarTurno(&dicho))
        throw ado::Error(0, dicho.isEmpty() ? QStringLiteral("the reader never read")
                                            : QStringLiteral("the reader never read: ") + dicho);
}

// The owner's `pasos` (with `lector` running the piece `pieza` on `archivo`); an error stops them and is kept in
// `error`, and the reader goes on alone. A reader that does not end by itself, with 0, says so in `error` too.
// Gives what the reader said last.
QString leidoMientrasElDuenoEscribe(const QString& pieza, const QString& archivo, QString& error,
                                   const std::function<void(ProcesoAparte&, ado::Connection&)>& pasos)
{
    ProcesoAparte lector(pieza, {archivo});
    {
        ado::Connection cn;
        try {
            pasos(lector, cn);
        } catch (const ado::Error& e) {
            error = e.Description;
        }
    }
    const ProcesoAparte::Fin fin = lector.Esperar();
    if (fin.porSenal || fin.codigo != 0)
        error += QStringLiteral(" [the reader ended with %1 %2]")
                     .arg(fin.porSenal ? QStringLiteral("signal") : QStringLiteral("code"))
                     .arg(fin.porSenal ? fin.senal : fin.codigo);
    return fin.dicho();
}

} // namespace

class TstAdoReadOnlyCurrent : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_empresa = std::make_unique<EmpresaDeNotas>();
        QVERIFY(m_empresa->ok());
        m_carpeta = m_empresa->carpeta();
    }
    void cleanup() { m_empresa.reset(); }

    // The reader opens the company while nobody else has it open, reads, and reads again after each of the
    // owner's writes: the owner opens, writes and closes (its journal copied into the file), then opens and
    // writes while keeping it open (its journal beside the file), then writes again and closes.
    void ownerWritesWhileAReaderHasItOpen_data()
    {
        QTest::addColumn<QString>("cerrado");   // what this user cannot write: "file" or "folder"
        QTest::newRow("file") << "file";
        QTest::newRow("folder") << "folder";
    }
    void ownerWritesWhileAReaderHasItOpen()
    {
        QFETCH(QString, cerrado);
        if (::geteuid() != 0)
            QSKIP("needs root to keep the file out of the reader's reach and write it as its owner");
        const QString archivo = m_empresa->path();
        if (cerrado == "file") {
            QVERIFY(modo(m_carpeta, 0777));
            QVERIFY(modo(archivo, 0644));
        } else {
            QVERIFY(modo(m_carpeta, 0755));
            QVERIFY(modo(archivo, 0666));
        }
        QString delDueno;
        const QString leido = leidoMientrasElDuenoEscribe(
            QStringLiteral("lee cada vez"), archivo, delDueno, [&](ProcesoAparte& lector, ado::Connection& cn) {
                for (int lectura = 1; lectura < kLecturas; ++lectura) {
                    esperarAlLector(lector);
                    if (cn.State() == ado::adStateClosed)
                        cn.Open(textoDe(archivo));
                    agregar(cn, 100 * lectura);
                    if (lectura != 2)
                        cn.Close();
                    lector.DarTurno();
                }
            });
        modo(m_carpeta, 0700);
        QCOMPARE(delDueno, QString());
        constexpr qint64 n = EmpresaDeNotas::kFilas;
        QCOMPARE(leido, (QStringList{QStringLiteral("read-only"), esperado(n), esperado(n + 100), esperado(n + 300),
                                     esperado(n + 600)}
                             .join(QLatin1Char(' '))));
    }

    // The owner opens the company and writes while the reader's read is under way (between the look at the
    // file and the engine's read of it), and keeps it open: the read shows the owner's rows, not the file as it
    // was when the read began.
    void ownerWritesDuringARead()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to keep the file out of the reader's reach and write it as its owner");
        const QString archivo = m_empresa->path();
        QVERIFY(soloParaLeer(archivo));
        QString delDueno;
        const QString leido = leidoMientrasElDuenoEscribe(
            QStringLiteral("lee una vez"), archivo, delDueno, [&](ProcesoAparte& lector, ado::Connection& cn) {
                esperarAlLector(lector);
                cn.Open(textoDe(archivo));
                agregar(cn, 100);
                lector.DarTurno();
                esperarAlLector(lector);   // the owner keeps the company open until the read is done
            });
        modo(m_carpeta, 0700);
        QCOMPARE(delDueno, QString());
        QCOMPARE(leido, QStringLiteral("read-only ") + esperado(EmpresaDeNotas::kFilas + 100));
    }

    // While the reader has the company open, the owner opens it and writes, its file is moved away and another
    // company is copied to its name, and the owner goes on writing. The reader's next read (read through the
    // owner's journal, it would take the other company for a damaged file) is refused in the suite's words while
    // the owner still uses the journal beside the name; once the owner has closed, it reads the company now at
    // the name.
    void anotherFileAtTheNameWhileTheOwnerWorks()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to keep the file out of the reader's reach and write it as its owner");
        constexpr int kFilasDeX = 10;
        const QString archivo = m_empresa->path();
        const EmpresaDeNotas otra(kFilasDeX);
        QVERIFY(otra.ok());
        QVERIFY(soloParaLeer(archivo));
        QString delDueno;
        const QString leido = leidoMientrasElDuenoEscribe(
            QStringLiteral("lee tres veces"), archivo, delDueno, [&](ProcesoAparte& lector, ado::Connection& cn) {
                esperarAlLector(lector);
                cn.Open(textoDe(archivo));
                agregar(cn, 59);
                const QString movido = QDir(m_carpeta).filePath(QStringLiteral("movida.db"));
                if (::rename(QFile::encodeName(archivo).constData(), QFile::encodeName(movido).constData()) != 0
                    || !QFile::copy(otra.path(), archivo) || !modo(archivo, 0666))
                    throw ado::Error(0, QStringLiteral("the other company could not be put at the name"));
                agregar(cn, 500);
                lector.DarTurno();
                esperarAlLector(lector);
                cn.Close();
                lector.DarTurno();
            });
        modo(m_carpeta, 0700);
        QCOMPARE(delDueno, QString());
        const QString rechazo = QStringLiteral("[La empresa \"%1\" no se puede abrir ahora: junto a su nombre están los "
                                               "archivos de trabajo (-wal y -shm) de otra empresa")
                                    .arg(archivo);
        QVERIFY2(leido.startsWith(QStringLiteral("read-only ") + esperado(EmpresaDeNotas::kFilas) + QLatin1Char(' ')
                                  + rechazo),
                 qPrintable(leido));
        QVERIFY2(leido.endsWith(QLatin1String("] ") + esperado(kFilasDeX)), qPrintable(leido));
    }

private:
    // The company's folder and `archivo` as a reader that may read both and write neither needs them; the owner
    // (root) writes them still.
    bool soloParaLeer(const QString& archivo) { return modo(m_carpeta, 0755) && modo(archivo, 0666); }

    std::unique_ptr<EmpresaDeNotas> m_empresa;
    QString m_carpeta;
};

CONC_QTEST_MAIN_CON_PIEZAS(TstAdoReadOnlyCurrent)
#include "tst_ado_read_only_current.moc"
