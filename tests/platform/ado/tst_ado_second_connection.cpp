// A program that has the company open and opens a second connection to it beside the first (or only looks at
// the file, as every opening does) keeps the first one's hold on the file: another station that writes and
// closes meanwhile leaves the journal beside it, and every row of both is in the file at the end.

#include "EmpresaDeNotas.h"
#include "OtherStation.h"
#include "platform/ProcesoAparte.h"
#include "platform/sqlite/CompanyFiles.h"
#include "platform/sqlite/EngineLocks.h"

#include <QTest>

namespace {

// The program, a process of its own (a piece of this program started afresh; the test plays the other station):
// opens the company it is given, writes, then opens a second connection ("connection") or makes the looks of an
// opening ("looks"); says "turno" and waits for the test's word, writes again and says how many rows it sees. An
// error is said in its place, after a "turno" that lets the test go on.
const bool programa = ProcesoAparte::Registrar(QStringLiteral("programa"), [](const QStringList& argumentos) {
    const QString archivo = argumentos.value(0);
    ado::Connection primera;
    try {
        primera.Open(textoDe(archivo));
        agregar(primera, 2);
        if (argumentos.value(1) == "connection") {
            ado::Connection otra;
            otra.Open(textoDe(archivo));
            filas(otra);
        } else {
            sqlcompat::CompanyFiles empresa(archivo);
            empresa.openUnderAnotherName();
            empresa.journalOfAnotherFile();
            empresa.setAsideJournalOfOtherContent();
            empresa.fileProblem({QStringLiteral("NOTAS")});
        }
        ProcesoAparte::AvisarTurno();
        if (!ProcesoAparte::Oir()) {
            ProcesoAparte::Avisar(QStringLiteral("the other station never wrote"));
            return 0;
        }
        agregar(primera, 5);
        ProcesoAparte::Avisar(QString::number(filas(primera)));
    } catch (const ado::Error& e) {
        ProcesoAparte::AvisarTurno();
        ProcesoAparte::Avisar(e.Description);
    }
    return 0;
});

} // namespace

class TstAdoSecondConnection : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_empresa = std::make_unique<EmpresaDeNotas>();
        QVERIFY(m_empresa->ok());
    }
    void cleanup() { m_empresa.reset(); }

    // The program (a process of its own) opens the company, writes, then does `segunda`; another station then
    // writes and closes twice while the program's first connection is still open, and the program writes
    // again before it closes.
    void firstConnectionKeepsItsHold_data()
    {
        QTest::addColumn<QString>("segunda");
        QTest::newRow("a second connection opened and closed") << "connection";
        QTest::newRow("the looks of an opening") << "looks";
    }
    void firstConnectionKeepsItsHold()
    {
        QFETCH(QString, segunda);
        const QString archivo = m_empresa->path();
        ProcesoAparte programa(QStringLiteral("programa"), {archivo, segunda});
        QStringList visto;
        if (!programa.EsperarTurno()) {
            visto << QStringLiteral("the program never wrote");
        } else {
            for (int vez = 1; vez <= 2; ++vez) {
                {
                    OtherStation estacion(archivo);
                    if (estacion.exec("INSERT INTO NOTAS (ID, TEXTO) SELECT MAX(ID) + 1, 'otra' FROM NOTAS") != SQLITE_OK)
                        visto << QStringLiteral("the other station could not write");
                }
                const sqlcompat::EngineFiles junto = sqlcompat::EngineFilesOf(archivo);
                visto << QStringLiteral("held %1, journal %2, shared memory %3")
                             .arg(sqlcompat::HeldOpen(archivo))
                             .arg(junto.wal)
                             .arg(junto.shm);
            }
            programa.DarTurno();
        }
        const ProcesoAparte::Fin fin = programa.Esperar();
        const QString sostenida = QStringLiteral("held 1, journal 1, shared memory 1");
        QCOMPARE(visto, (QStringList{sostenida, sostenida}));
        constexpr qint64 kTodas = EmpresaDeNotas::kFilas + 2 + 2 + 5;
        QCOMPARE(fin.dicho(), QString::number(kTodas));
        QCOMPARE(fin.codigo, 0);
        ado::Connection despues;
        despues.Open(textoDe(archivo));
        QCOMPARE(filas(despues), kTodas);
    }

private:
    std::unique_ptr<EmpresaDeNotas> m_empresa;
};

CONC_QTEST_MAIN_CON_PIEZAS(TstAdoSecondConnection)
#include "tst_ado_second_connection.moc"
