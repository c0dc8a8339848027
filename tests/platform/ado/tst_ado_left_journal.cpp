// A journal left beside a company's name by a station that died (killed with SIGKILL in a process of its own,
// its rows committed into the journal and not yet copied into the file): applied when the next station opens
// the same file, unmoved, so that nothing committed is lost; set aside, kept whole, when another file was put
// at the name (another company, a backup taken before or while the station worked), which then opens as it is
// and says so. The rows set aside come back with the file they were written on, as the README says.

#include "EmpresaDeNotas.h"
#include "Turnos.h"
#include "platform/ProcesoHijo.h"

#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kFilasDeX = 10;
constexpr int kPrimeras = 59;   // committed before the administrator's step
constexpr int kUltimas = 7;     // committed after it, just before the station dies

// Writes `de`'s bytes over `a` as `cp` does: into the file at that name when there is one (the same file,
// another content), into a new one otherwise.
bool copiarEncima(const QString& de, const QString& a)
{
    const QByteArray bytes = leer(de);
    const int fd = ::open(QFile::encodeName(a).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool escrito = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && escrito && !bytes.isEmpty();
}

bool mover(const QString& de, const QString& a)
{
    return ::rename(QFile::encodeName(de).constData(), QFile::encodeName(a).constData()) == 0;
}

// The rows of a file as the bare engine sees it, with the journal beside its name if one is there.
qint64 filasDelMotor(const QString& archivo)
{
    sqlite3* db = nullptr;
    qint64 n = -1;
    if (sqlite3_open_v2(archivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM NOTAS", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

QString revision(ado::Connection& cn)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT integrity_check AS R FROM pragma_integrity_check"), &cn);
    return rs.Fields(QStringLiteral("R")).Value().toText();
}

// Station A in a process of its own: opens the company, commits rows, lets the test take its step, commits more
// and is killed without closing. How it lets its journal be copied into the file on the way is `copia`.
class EstacionQueMuere {
public:
    enum Copia { SinCopia, DevueltoAlDisco, TransaccionesGrandes };

    EstacionQueMuere(const QString& archivo, Copia copia)
    {
        if (!m_turnos.ok())
            return;
        m_pid = ::fork();
        if (m_pid != 0)
            return;
        ado::Connection a;
        a.Open(textoDe(archivo));
        // Longer notes: the table is laid out anew, its first pages and the file's header among them.
        a.Execute(QStringLiteral("UPDATE NOTAS SET TEXTO = printf('%.300c', 'f')"));
        // Transactions that fill the journal past the point where the engine copies it into the file.
        for (char letra = 'g'; copia == TransaccionesGrandes && letra < 'n'; ++letra)
            a.Execute(QStringLiteral("UPDATE NOTAS SET TEXTO = printf('%.2000c', '%1')").arg(QLatin1Char(letra)));
        agregar(a, kPrimeras);
        if (copia == DevueltoAlDisco)
            a.TrimJournal();
        m_turnos.avisarAlPadre();
        m_turnos.esperarAlPadre();
        agregar(a, kUltimas);
        m_turnos.avisarAlPadre();
        for (;;)
            ::pause();
    }
    ~EstacionQueMuere() { matar(); }

    bool primerasGrabadas() { return m_pid > 0 && m_turnos.esperarAlHijo(); }
    // Tells it to commit the last rows, waits for them and kills it.
    bool ultimasGrabadasYMuerta()
    {
        m_turnos.avisarAlHijo();
        return m_turnos.esperarAlHijo() && matar();
    }

private:
    bool matar()
    {
        if (m_pid <= 0)
            return false;
        int estado = 0;
        const bool muerta = ::kill(m_pid, SIGKILL) == 0 && ::waitpid(m_pid, &estado, 0) == m_pid
            && WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
        m_pid = -1;
        return muerta;
    }

    Turnos m_turnos;
    pid_t m_pid = -1;
};

} // namespace

class TstAdoLeftJournal : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_empresa = std::make_unique<EmpresaDeNotas>();
        QVERIFY(m_empresa->ok());
        m_otra = std::make_unique<EmpresaDeNotas>(kFilasDeX);
        QVERIFY(m_otra->ok());
        m_carpeta = m_empresa->carpeta();
    }
    void cleanup()
    {
        m_empresa.reset();
        m_otra.reset();
    }

    // The station dies; the next one opens the same file at the same name: the journal is applied, whether or not
    // it was copied into the file on the way, and every committed row is there.
    void theSameFileGetsItsJournal_data()
    {
        QTest::addColumn<int>("copia");
        QTest::addColumn<int>("esperadas");
        const int todas = EmpresaDeNotas::kFilas + kPrimeras + kUltimas;
        QTest::newRow("never copied") << int(EstacionQueMuere::SinCopia) << todas;
        QTest::newRow("given back to the disk") << int(EstacionQueMuere::DevueltoAlDisco) << todas;
        QTest::newRow("copied after large transactions") << int(EstacionQueMuere::TransaccionesGrandes) << todas;
    }
    void theSameFileGetsItsJournal()
    {
        QFETCH(int, copia);
        QFETCH(int, esperadas);
        const QString archivo = m_empresa->path();
        {
            EstacionQueMuere a(archivo, EstacionQueMuere::Copia(copia));
            QVERIFY(a.primerasGrabadas());
            QVERIFY(a.ultimasGrabadasYMuerta());
        }
        QVERIFY(QFileInfo(archivo + QStringLiteral("-wal")).size() > 0);
        ado::Connection b;
        b.Open(textoDe(archivo));
        QCOMPARE(b.OpeningNotice(), QString());
        QCOMPARE(filas(b), qint64(esperadas));
        QCOMPARE(revision(b), QStringLiteral("ok"));
        b.Close();
        QCOMPARE(archivosEn(m_carpeta), QStringList{QStringLiteral("empresa.db")});
    }

    // The station dies while it copies its journal into the file (here at the file-size limit it was given,
    // past the company's old end): the file is left part old, part new. The next station applies the journal,
    // which makes it whole, and every row is there.
    void cutOffWhileCopyingIntoTheFile()
    {
        const EmpresaDeNotas grande(5000);
        QVERIFY(grande.ok());
        const QString archivo = grande.path();
        const qint64 antes = QFileInfo(archivo).size();
        constexpr int kLargas = 50;
        const ProcesoHijo::Fin fin = ProcesoHijo::Ejecutar([&] {
            ado::Connection a;
            a.Open(textoDe(archivo));
            a.BeginTrans();
            for (int i = 0; i < kLargas; ++i)
                a.Execute(QStringLiteral("INSERT INTO NOTAS (ID, TEXTO) SELECT MAX(ID) + 1, printf('%.2000c', 'z') "
                                         "FROM NOTAS"));
            a.CommitTrans();
            ProcesoHijo::LimiteDeArchivo(rlim_t(antes + 40 * 1024));
            a.TrimJournal();
            return QStringLiteral("copied whole");
        });
        QVERIFY2(fin.porSenal && fin.senal == SIGXFSZ, qPrintable(fin.texto));
        QVERIFY(QFileInfo(archivo).size() > antes);   // the copy had begun
        ado::Connection b;
        b.Open(textoDe(archivo));
        QCOMPARE(b.OpeningNotice(), QString());
        QCOMPARE(filas(b), qint64(5000 + kLargas));
        QCOMPARE(revision(b), QStringLiteral("ok"));
    }

    // Another file is put at the name after the station died: another company (the station's file moved away
    // while it worked), or a backup of the company itself (taken before the station opened it, or while it
    // worked). The file opens as it is, the journal is set aside beside it and the operator is told where; the
    // journal applied to the file it was written on gives back every row.
    void anotherFileAtTheNameOpensAsItIs_data()
    {
        QTest::addColumn<QString>("puesto");
        QTest::addColumn<int>("esperadas");
        QTest::newRow("another company, the station's file moved while it worked") << "otra" << kFilasDeX;
        QTest::newRow("a backup taken before") << "respaldo antes" << EmpresaDeNotas::kFilas;
        QTest::newRow("a backup taken while the station worked") << "respaldo durante" << EmpresaDeNotas::kFilas;
        QTest::newRow("the same, put back with the file's times (cp -p)") << "respaldo con horas" << EmpresaDeNotas::kFilas;
    }
    void anotherFileAtTheNameOpensAsItIs()
    {
        QFETCH(QString, puesto);
        QFETCH(int, esperadas);
        const QString archivo = m_empresa->path();
        const QString movido = QDir(m_carpeta).filePath(QStringLiteral("movida.db"));
        const QString respaldo = QDir(m_carpeta).filePath(QStringLiteral("respaldo.db"));
        const QString original = QDir(m_carpeta).filePath(QStringLiteral("original.db"));
        if (puesto == "respaldo antes")
            QVERIFY(copiarEncima(archivo, respaldo));
        {
            EstacionQueMuere a(archivo, EstacionQueMuere::SinCopia);
            QVERIFY(a.primerasGrabadas());
            if (puesto == "otra")
                QVERIFY(mover(archivo, movido));
            if (puesto.startsWith(QLatin1String("respaldo ")) && puesto != "respaldo antes")
                QVERIFY(copiarEncima(archivo, respaldo));
            QVERIFY(a.ultimasGrabadasYMuerta());
        }
        // The file the journal was written on, kept apart as the README asks before a backup is put back.
        if (puesto != "otra")
            QVERIFY(copiarEncima(archivo, original));
        struct stat horas {};
        QVERIFY(puesto == "otra" || ::stat(QFile::encodeName(archivo).constData(), &horas) == 0);
        QVERIFY(copiarEncima(puesto == "otra" ? m_otra->path() : respaldo, archivo));
        // Same file, same length, same modification time as when the station opened it: only what the system
        // keeps of the inode's own change tells the copy from the file.
        if (puesto == "respaldo con horas") {
            const struct timespec tiempos[2] = {horas.st_atim, horas.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(archivo).constData(), tiempos, 0), 0);
        }

        ado::Connection b;
        b.Open(textoDe(archivo));
        QCOMPARE(filas(b), qint64(esperadas));
        QCOMPARE(revision(b), QStringLiteral("ok"));
        const QStringList apartados = QDir(m_carpeta).entryList({QStringLiteral("empresa.db-wal-apartado-*")},
                                                                QDir::Files | QDir::Hidden, QDir::Name);
        QCOMPARE(apartados.size(), 2);   // the journal and its record
        const QString apartado = QDir(m_carpeta).filePath(apartados.first());
        QVERIFY2(b.OpeningNotice().startsWith(QStringLiteral("Junto a la empresa \"%1\" había un diario de cambios "
                                                             "(empresa.db-wal) que dejó una estación que terminó sin "
                                                             "cerrarla")
                                                  .arg(archivo)),
                 qPrintable(b.OpeningNotice()));
        QVERIFY2(b.OpeningNotice().contains(QStringLiteral("Se apartó sin borrarlo, como \"%1\"").arg(apartado)),
                 qPrintable(b.OpeningNotice()));
        agregar(b, 3);
        b.Close();
        // Nothing of the journal reached the file at the name, at the close either.
        ado::Connection otraVez;
        otraVez.Open(textoDe(archivo));
        QCOMPARE(otraVez.OpeningNotice(), QString());
        QCOMPARE(filas(otraVez), qint64(esperadas + 3));
        otraVez.Close();

        // What the README says: a copy of the file the journal was written on, the journal beside it by that
        // copy's name, opened with the engine.
        const QString rescate = QDir(m_carpeta).filePath(QStringLiteral("rescate.db"));
        QVERIFY(copiarEncima(puesto == "otra" ? movido : original, rescate));
        QVERIFY(copiarEncima(apartado, rescate + QStringLiteral("-wal")));
        QCOMPARE(filasDelMotor(rescate), qint64(EmpresaDeNotas::kFilas + kPrimeras + kUltimas));
    }

    // The same, opened to read by a user who may not write the company's folder: the journal cannot be set aside,
    // so the file is not opened, and the message says why and who can; the journal and the file stay as they were.
    void aUserWhoCannotSetItAsideIsRefused()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to open the company as a user who cannot write its folder");
        const QString archivo = m_empresa->path();
        const QString respaldo = QDir(m_carpeta).filePath(QStringLiteral("respaldo.db"));
        QVERIFY(copiarEncima(archivo, respaldo));
        {
            EstacionQueMuere a(archivo, EstacionQueMuere::SinCopia);
            QVERIFY(a.primerasGrabadas());
            QVERIFY(a.ultimasGrabadasYMuerta());
        }
        QVERIFY(copiarEncima(respaldo, archivo));
        QVERIFY(modo(m_carpeta, 0755));
        const QStringList antes = archivosEn(m_carpeta);
        const QByteArray diario = leer(archivo + QStringLiteral("-wal"));
        const ProcesoHijo::Fin fin = ProcesoHijo::Ejecutar(
            [&] {
                ado::Connection cn;
                cn.WhenUnwritable = ado::UnwritableFile::OpenReadOnly;
                try {
                    cn.Open(textoDe(archivo));
                } catch (const ado::Error& e) {
                    return e.Description;
                }
                return QStringLiteral("opened with %1 rows").arg(filas(cn));
            },
            ProcesoHijo::SinPrivilegios);
        QCOMPARE(fin.texto, QStringLiteral("La empresa \"%1\" no se puede abrir ahora: junto a ella hay un diario de "
                                           "cambios (empresa.db-wal) que dejó una estación que terminó sin cerrarla, y "
                                           "que no se escribió sobre este archivo tal como está. Aplicado, mezclaría "
                                           "otros cambios con esta empresa y la dañaría, y este usuario no puede "
                                           "apartarlo. Ábrala primero con un usuario que pueda escribir en su carpeta: "
                                           "el diario se apartará sin borrarlo.")
                                .arg(archivo));
        QCOMPARE(archivosEn(m_carpeta), antes);
        QCOMPARE(leer(archivo + QStringLiteral("-wal")), diario);
        QCOMPARE(leer(archivo), leer(respaldo));
    }

private:
    std::unique_ptr<EmpresaDeNotas> m_empresa;
    std::unique_ptr<EmpresaDeNotas> m_otra;
    QString m_carpeta;
};

QTEST_GUILESS_MAIN(TstAdoLeftJournal)
#include "tst_ado_left_journal.moc"
