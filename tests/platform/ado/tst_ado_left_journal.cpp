// A journal left beside a company's name by a station that died (a process of its own, killed with SIGKILL, its
// rows committed into the journal and not all of them copied into the file) is judged by what the files hold:
// applied when the file at the name holds the content the journal goes on top of, whatever happened meanwhile to
// the file's permissions, owner, times, attributes, names or disk; applied when the program's record does not speak
// of it (another program wrote it); set aside, kept whole, when the file at the name holds other content (another
// company, a backup put back by any means), also after a death in the middle of a copy into the file. The record
// stays right while two stations race to start the journal anew, and no record is left once the last station
// closes (a dashboard that cannot write the company too), while one left with its journal to a reader stays. The
// README's steps (restore a backup, rescue a journal set aside) are walked as written.

#include "EmpresaDeNotas.h"
#include "OtroNumeroDeDispositivo.h"
#include "platform/ProcesoAparte.h"
#include "platform/ProcesoHijo.h"
#include "platform/sqlite/JournalRecord.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr int kPrimeras = 59;   // committed before the station's copy into the file
constexpr int kUltimas = 7;     // committed after it, just before the station dies
constexpr int kLargas = 50;     // long notes whose copy into the file the station does not live through
constexpr int kGrande = 3000;   // notes of a company large enough for a copy to be cut off midway
constexpr int kFilasDeX = 10;   // notes of another company

// ---------------------------------------------------------------------------------------------------------------
// The stations, each the test program started again as a process of its own.

// A station of the program: opens the company, then does each order the test gives (a line each) and says
// "hecho <rows>" after it, or "error <why>".
int estacion(const QStringList& argumentos)
{
    ado::Connection a;
    try {
        a.Open(textoDe(argumentos.value(0)));
    } catch (const ado::Error& e) {
        ProcesoAparte::Avisar(QStringLiteral("error ") + e.Description);
        return 1;
    }
    ProcesoAparte::Avisar(QStringLiteral("lista"));
    QString orden;
    while (ProcesoAparte::Oir(&orden)) {
        const QStringList p = orden.split(QLatin1Char(' '));
        const int n = p.value(1).toInt();
        try {
            if (p[0] == QLatin1String("agregar")) {
                agregar(a, n);
            } else if (p[0] == QLatin1String("sueltas")) {
                // Each note saved on its own, outside any transaction of the station's.
                for (int i = 0; i < n; ++i)
                    a.Execute(QStringLiteral("INSERT INTO NOTAS (ID, TEXTO) SELECT MAX(ID) + 1, 'suelta' FROM NOTAS"));
            } else if (p[0] == QLatin1String("anchas")) {
                // Longer notes: the table is laid out anew, the file's header among its pages.
                a.Execute(QStringLiteral("UPDATE NOTAS SET TEXTO = printf('%.300c', 'f')"));
            } else if (p[0] == QLatin1String("grandes")) {
                // Transactions that fill the journal past the point where the engine copies it into the file.
                for (char letra = 'g'; letra < 'n'; ++letra)
                    a.Execute(QStringLiteral("UPDATE NOTAS SET TEXTO = printf('%.2000c', '%1')").arg(QLatin1Char(letra)));
            } else if (p[0] == QLatin1String("largas")) {
                a.BeginTrans();
                for (int i = 0; i < n; ++i)
                    a.Execute(QStringLiteral("INSERT INTO NOTAS (ID, TEXTO) SELECT MAX(ID) + 1, printf('%.2000c', 'z') "
                                             "FROM NOTAS"));
                a.CommitTrans();
            } else if (p[0] == QLatin1String("copiar")) {
                a.TrimJournal();
            } else if (p[0] == QLatin1String("limite")) {
                // No file of this station may grow past that many bytes: the system ends it (SIGXFSZ) there.
                const rlimit limite{rlim_t(p.value(1).toLongLong()), rlim_t(p.value(1).toLongLong())};
                ::setrlimit(RLIMIT_FSIZE, &limite);
            } else if (p[0] == QLatin1String("carrera")) {
                // A note saved, the company read, the journal given back: as fast as it goes, saying each round.
                for (int vuelta = 1; vuelta <= n; ++vuelta) {
                    agregar(a, 1);
                    filas(a);
                    a.TrimJournal();
                    ProcesoAparte::Avisar(QStringLiteral("vuelta %1").arg(vuelta));
                }
            }
            ProcesoAparte::Avisar(QStringLiteral("hecho %1").arg(filas(a)));
        } catch (const ado::Error& e) {
            ProcesoAparte::Avisar(QStringLiteral("error ") + e.Description);
        }
    }
    return 0;
}
const bool kEstacion = ProcesoAparte::Registrar(QStringLiteral("estacion"), estacion);

// Another program on the company, with the bare engine and nothing of the program: it keeps no record. The same
// orders as a station ("agregar", "copiar"), and a read kept open ("leer") until it is let go ("soltar").
int motor(const QStringList& argumentos)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argumentos.value(0).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ProcesoAparte::Avisar(QStringLiteral("error ") + QString::fromUtf8(sqlite3_errmsg(db)));
        return 1;
    }
    sqlite3_busy_timeout(db, 60000);
    // The engine takes up the file's journal at its first read: a copy asked for before it would do nothing.
    sqlite3_exec(db, "SELECT COUNT(*) FROM NOTAS", nullptr, nullptr, nullptr);
    ProcesoAparte::Avisar(QStringLiteral("lista"));
    QString orden;
    while (ProcesoAparte::Oir(&orden)) {
        const QStringList p = orden.split(QLatin1Char(' '));
        bool hecho = true;
        if (p[0] == QLatin1String("agregar")) {
            hecho = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            for (int i = 0; hecho && i < p.value(1).toInt(); ++i)
                hecho = sqlite3_exec(db, "INSERT INTO NOTAS (ID, TEXTO) SELECT MAX(ID) + 1, 'del motor' FROM NOTAS",
                                     nullptr, nullptr, nullptr)
                    == SQLITE_OK;
            hecho = hecho && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        } else if (p[0] == QLatin1String("copiar")) {
            hecho = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
        } else if (p[0] == QLatin1String("leer")) {
            // A read that stays open: the journal as it is now is kept for it.
            hecho = sqlite3_exec(db, "BEGIN; SELECT COUNT(*) FROM NOTAS", nullptr, nullptr, nullptr) == SQLITE_OK;
        } else if (p[0] == QLatin1String("soltar")) {
            hecho = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        ProcesoAparte::Avisar(hecho ? QStringLiteral("hecho") : QStringLiteral("error ") + QString::fromUtf8(sqlite3_errmsg(db)));
    }
    sqlite3_close(db);
    return 0;
}
const bool kMotor = ProcesoAparte::Registrar(QStringLiteral("motor"), motor);

// The company opened by a user who may not write it, as the dashboard opens it (the system's unprivileged user when
// the test runs as root, the folder then being the owner's alone; otherwise the test takes the file's write
// permission away first): what it was told, or how many rows it read and whether read-only; then it reads the
// company again at each order ("hecho <rows>") and closes when the test lets it go.
int sinPermiso(const QStringList& argumentos)
{
    ProcesoHijo::SinPrivilegios();
    ado::Connection cn;
    cn.WhenUnwritable = ado::UnwritableFile::OpenReadOnly;
    try {
        cn.Open(textoDe(argumentos.value(0)));
        ProcesoAparte::Avisar(QStringLiteral("opened %1with %2 rows")
                                  .arg(cn.ReadOnlyReason().isEmpty() ? QString() : QStringLiteral("read-only "))
                                  .arg(filas(cn)));
        while (ProcesoAparte::Oir())
            ProcesoAparte::Avisar(QStringLiteral("hecho %1").arg(filas(cn)));
    } catch (const ado::Error& e) {
        ProcesoAparte::Avisar(e.Description);
    }
    return 0;
}
const bool kSinPermiso = ProcesoAparte::Registrar(QStringLiteral("sin-permiso"), sinPermiso);

// The test's side of a station.
class Estacion {
public:
    explicit Estacion(const QString& archivo, const QString& pieza = QStringLiteral("estacion"))
        : m_proceso(pieza, {archivo})
    {
        m_lista = m_proceso.LeerHasta(QStringLiteral("lista"));
    }

    bool lista() const { return m_lista; }

    // Gives an order and waits until it is done.
    bool hacer(const QString& orden)
    {
        m_proceso.Decir(orden);
        QString linea;
        while (m_proceso.Leer(&linea)) {
            if (linea.startsWith(QLatin1String("hecho")))
                return true;
            if (linea.startsWith(QLatin1String("error"))) {
                qWarning("%s: %s", qPrintable(orden), qPrintable(linea));
                return false;
            }
        }
        return false;
    }

    // The station dies as a power cut or kill -9 ends it.
    bool matar() { return m_proceso.Matar(SIGKILL); }

    ProcesoAparte& proceso() { return m_proceso; }

private:
    ProcesoAparte m_proceso;
    bool m_lista = false;
};

// A station saves notes, copies its journal into the file, saves more and is killed: its journal, beside the
// name, goes on top of the file as that copy left it.
bool muereTrasUnaCopia(const QString& archivo)
{
    Estacion a(archivo);
    return a.lista() && a.hacer(QStringLiteral("agregar %1").arg(kPrimeras)) && a.hacer(QStringLiteral("copiar"))
        && a.hacer(QStringLiteral("agregar %1").arg(kUltimas)) && a.matar();
}

// ---------------------------------------------------------------------------------------------------------------
// What an administrator does, with the system's own commands.

bool orden(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(programa, argumentos);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString salidaDe(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    return p.waitForFinished(60000) && p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()).trimmed()
                                                          : QString();
}

// A backup of `archivo` into `copia` by another program on the bare engine, as the README advises: the engine's
// online backup (the shell's .backup) or VACUUM INTO.
bool respaldar(const QString& archivo, const QString& copia, const QString& como)
{
    QFile::remove(copia);
    sqlite3* origen = nullptr;
    bool hecho = sqlite3_open_v2(archivo.toUtf8().constData(), &origen, SQLITE_OPEN_READWRITE, "unix") == SQLITE_OK;
    if (hecho && como == QLatin1String("VACUUM INTO")) {
        const QByteArray sql = "VACUUM INTO '" + copia.toUtf8() + "'";
        hecho = sqlite3_exec(origen, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    } else if (hecho) {
        sqlite3* destino = nullptr;
        hecho = sqlite3_open_v2(copia.toUtf8().constData(), &destino, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "unix")
            == SQLITE_OK;
        sqlite3_backup* b = hecho ? sqlite3_backup_init(destino, "main", origen, "main") : nullptr;
        hecho = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
        hecho = sqlite3_backup_finish(b) == SQLITE_OK && hecho;
        sqlite3_close(destino);
    }
    sqlite3_close(origen);
    return hecho;
}

bool mover(const QString& de, const QString& a)
{
    return ::rename(QFile::encodeName(de).constData(), QFile::encodeName(a).constData()) == 0;
}

// The file's device number, as the system gives it now.
quint64 dispositivoDe(const QString& archivo)
{
    struct stat datos {};
    return ::stat(QFile::encodeName(archivo).constData(), &datos) == 0 ? quint64(datos.st_dev) : 0;
}

// An ext4 disk image in `carpeta`, mounted through a loop device, that can be mounted again through another: the
// same files, another device number. Made only where the test may (root, and a system that lets it mount).
class DiscoDePrueba {
public:
    explicit DiscoDePrueba(const QString& carpeta)
        : m_imagen(QDir(carpeta).filePath(QStringLiteral("disco.img")))
        , m_montaje(QDir(carpeta).filePath(QStringLiteral("disco")))
    {
        if (::geteuid() != 0 || !QDir().mkpath(m_montaje)
            || !orden(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("32M"), m_imagen})
            || !orden(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-F"), m_imagen}))
            return;
        m_lazo = salidaDe(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), m_imagen});
        m_montado = !m_lazo.isEmpty() && orden(QStringLiteral("mount"), {m_lazo, m_montaje});
    }
    // This process keeps a descriptor of every company file it looked at (EngineLocks.h): the disk goes once the
    // process ends.
    ~DiscoDePrueba()
    {
        if (m_montado)
            orden(QStringLiteral("umount"), {QStringLiteral("-l"), m_montaje});
        if (!m_lazo.isEmpty())
            orden(QStringLiteral("losetup"), {QStringLiteral("-d"), m_lazo});
    }
    DiscoDePrueba(const DiscoDePrueba&) = delete;
    DiscoDePrueba& operator=(const DiscoDePrueba&) = delete;

    bool montado() const { return m_montado; }
    QString ruta(const QString& nombre) const { return QDir(m_montaje).filePath(nombre); }

    // Unmounted and mounted again through another loop device (the first one stays taken until then, so the
    // system gives another).
    bool montarOtraVez()
    {
        m_montado = false;
        if (!orden(QStringLiteral("umount"), {m_montaje}))
            return false;
        const QString otro = salidaDe(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), m_imagen});
        orden(QStringLiteral("losetup"), {QStringLiteral("-d"), m_lazo});
        m_lazo = otro;
        m_montado = !otro.isEmpty() && orden(QStringLiteral("mount"), {otro, m_montaje});
        return m_montado;
    }

private:
    QString m_imagen;
    QString m_montaje;
    QString m_lazo;
    bool m_montado = false;
};

// ---------------------------------------------------------------------------------------------------------------
// What the next station finds.

QString revision(ado::Connection& cn)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT integrity_check AS R FROM pragma_integrity_check"), &cn);
    return rs.Fields(QStringLiteral("R")).Value().toText();
}

QStringList apartadosEn(const QString& carpeta)
{
    return QDir(carpeta).entryList({QStringLiteral("empresa.db-wal-apartado-*")}, QDir::Files | QDir::Hidden, QDir::Name);
}

QString avisoDeApartado(const QString& archivo, const QString& apartado)
{
    return QStringLiteral("Junto a la empresa \"%1\" había un diario de cambios (empresa.db-wal) que dejó una estación "
                          "que terminó sin cerrarla, y que no corresponde a lo que hoy guarda este archivo: en su lugar "
                          "hay otra empresa, u otro estado de esta misma (una copia de respaldo puesta en su lugar, por "
                          "ejemplo). Aplicado aquí, habría mezclado sus cambios con esta empresa y la habría dañado. Se "
                          "apartó sin borrarlo, como \"%2\", y la empresa se abre tal como está su archivo. Los cambios "
                          "que guarda ese diario van sobre el archivo en que se escribieron: el administrador puede "
                          "recuperarlos con él.")
        .arg(archivo, apartado);
}

// The README's rescue: a copy of `escrito` (the file the journal was written on, as it stood) in a folder of its
// own, under the company's name, with the journal set aside and its record beside it; opened with the program.
// What the opening said, and the rows of the copy ("" and every row when it was that file).
struct Rescate {
    QString aviso;
    qint64 filas = -1;
};
Rescate rescatar(const QString& escrito, const QString& apartado, const QString& carpeta)
{
    const QString copia = QDir(carpeta).filePath(QStringLiteral("empresa.db"));
    Rescate r;
    if (!QDir().mkpath(carpeta) || !orden(QStringLiteral("cp"), {escrito, copia})
        || !orden(QStringLiteral("cp"), {apartado, copia + QStringLiteral("-wal")})
        || !orden(QStringLiteral("cp"), {apartado + QStringLiteral("-base"), copia + QStringLiteral("-wal-base")}))
        return r;
    ado::Connection cn;
    cn.Open(textoDe(copia));
    r.aviso = cn.OpeningNotice();
    r.filas = filas(cn);
    return r;
}

} // namespace

class TstAdoLeftJournal : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_empresa = std::make_unique<EmpresaDeNotas>();
        QVERIFY(m_empresa->ok());
        m_carpeta = m_empresa->carpeta();
    }
    void cleanup() { m_empresa.reset(); }

    // The station dies; before the next one opens the company, something happens that leaves the file's content as
    // it was (`paso`). The journal is applied: every committed row is there, nothing is said, and once that station
    // closes nothing but the file is left beside the name. How far the station's copies into the file got is
    // `trabajo`.
    void theContentTheJournalGoesOnGetsIt_data()
    {
        QTest::addColumn<QString>("trabajo");
        QTest::addColumn<QString>("paso");
        QTest::newRow("never copied") << "sin copia" << "nada";
        QTest::newRow("copied once") << "con copia" << "nada";
        QTest::newRow("copied by the engine after large transactions") << "grandes" << "nada";
        QTest::newRow("chmod to another mode") << "con copia" << "chmod";
        QTest::newRow("chmod to the same mode") << "con copia" << "chmod igual";
        QTest::newRow("chown to the same owner") << "con copia" << "chown igual";
        QTest::newRow("touch") << "con copia" << "touch";
        QTest::newRow("a user extended attribute") << "con copia" << "xattr";
        QTest::newRow("a hard link made and removed") << "con copia" << "enlace";
        QTest::newRow("moved away and back") << "con copia" << "mv ida y vuelta";
        QTest::newRow("the disk mounted again under another device number") << "con copia" << "otro dispositivo";
        QTest::newRow("the disk mounted again, never copied") << "sin copia" << "otro dispositivo";
    }
    void theContentTheJournalGoesOnGetsIt()
    {
        QFETCH(QString, trabajo);
        QFETCH(QString, paso);
        std::unique_ptr<DiscoDePrueba> disco;
        QString archivo = m_empresa->path();
        if (paso == "otro dispositivo") {
            disco = std::make_unique<DiscoDePrueba>(m_carpeta);
            if (disco->montado()) {
                archivo = disco->ruta(QStringLiteral("empresa.db"));
                QVERIFY(orden(QStringLiteral("cp"), {m_empresa->path(), archivo}));
            } else {
                qInfo("no disk can be mounted here: the device number is made to differ by OtroNumeroDeDispositivo.h");
            }
        }
        {
            Estacion a(archivo);
            QVERIFY(a.lista());
            QVERIFY(a.hacer(QStringLiteral("anchas")));
            if (trabajo == "grandes")
                QVERIFY(a.hacer(QStringLiteral("grandes")));
            QVERIFY(a.hacer(QStringLiteral("agregar %1").arg(kPrimeras)));
            if (trabajo == "con copia")
                QVERIFY(a.hacer(QStringLiteral("copiar")));
            QVERIFY(a.hacer(QStringLiteral("agregar %1").arg(kUltimas)));
            QVERIFY(a.matar());
        }
        QVERIFY(QFileInfo(archivo + QStringLiteral("-wal")).size() > 0);
        const QByteArray ruta = QFile::encodeName(archivo);
        struct stat datos {};
        QCOMPARE(::stat(ruta.constData(), &datos), 0);
        std::unique_ptr<OtroNumeroDeDispositivo> otroNumero;
        if (paso == "chmod") {
            QCOMPARE(::chmod(ruta.constData(), 0640), 0);
        } else if (paso == "chmod igual") {
            QCOMPARE(::chmod(ruta.constData(), datos.st_mode & 07777), 0);
        } else if (paso == "chown igual") {
            QCOMPARE(::chown(ruta.constData(), datos.st_uid, datos.st_gid), 0);
        } else if (paso == "touch") {
            QVERIFY(orden(QStringLiteral("touch"), {archivo}));
        } else if (paso == "xattr") {
            if (::setxattr(ruta.constData(), "user.respaldo", "visto", 5, 0) != 0)
                QSKIP("this file system refuses user extended attributes");
        } else if (paso == "enlace") {
            QVERIFY(orden(QStringLiteral("ln"), {archivo, archivo + QStringLiteral(".enlace")}));
            QVERIFY(QFile::remove(archivo + QStringLiteral(".enlace")));
        } else if (paso == "mv ida y vuelta") {
            QVERIFY(mover(archivo, archivo + QStringLiteral(".lejos")));
            QVERIFY(mover(archivo + QStringLiteral(".lejos"), archivo));
        } else if (paso == "otro dispositivo") {
            const quint64 antes = dispositivoDe(archivo);
            if (disco->montado())
                QVERIFY(disco->montarOtraVez());
            else
                otroNumero = std::make_unique<OtroNumeroDeDispositivo>();
            QVERIFY(dispositivoDe(archivo) != antes);
        }
        // Whatever happened, the file's bytes are as the station left them.
        QCOMPARE(QFileInfo(archivo).size(), qint64(datos.st_size));

        ado::Connection b;
        b.Open(textoDe(archivo));
        QCOMPARE(b.OpeningNotice(), QString());
        QCOMPARE(filas(b), qint64(EmpresaDeNotas::kFilas + kPrimeras + kUltimas));
        QCOMPARE(revision(b), QStringLiteral("ok"));
        b.Close();
        otroNumero.reset();
        QCOMPARE(archivosEn(QFileInfo(archivo).absolutePath()), QStringList{QStringLiteral("empresa.db")});
    }

    // The station dies while it copies its journal into the file (here at the file-size limit it was given, past
    // the company's old end): the file is left part old, part new. The next station applies the journal, which
    // makes it whole, and every row is there.
    void cutOffWhileCopyingIntoTheFile()
    {
        const EmpresaDeNotas grande(kGrande);
        QVERIFY(grande.ok());
        const QString archivo = grande.path();
        const qint64 antes = QFileInfo(archivo).size();
        {
            Estacion a(archivo);
            QVERIFY(a.lista());
            QVERIFY(a.hacer(QStringLiteral("largas %1").arg(kLargas)));
            QVERIFY(a.hacer(QStringLiteral("limite %1").arg(antes + 40 * 1024)));
            a.proceso().Decir(QStringLiteral("copiar"));
            const ProcesoAparte::Fin fin = a.proceso().Esperar(false);
            QVERIFY2(fin.porSenal && fin.senal == SIGXFSZ, qPrintable(fin.texto));
        }
        QVERIFY(QFileInfo(archivo).size() > antes);   // the copy had begun
        ado::Connection b;
        b.Open(textoDe(archivo));
        QCOMPARE(b.OpeningNotice(), QString());
        QCOMPARE(filas(b), qint64(kGrande + kLargas));
        QCOMPARE(revision(b), QStringLiteral("ok"));
    }

    // Another program keeps a read open while the station copies its journal into the file: the copy takes every
    // page, but the engine cannot start the journal anew under the reader, and the station's next transaction,
    // which writes a fresh mark, goes on in the same run of the journal. Copied into the file in its turn (under
    // a second read), that mark is one the record knows: the journal is applied, nothing is lost.
    void aMarkWrittenWhileAReaderKeepsTheJournal()
    {
        const QString archivo = m_empresa->path();
        {
            Estacion a(archivo);
            Estacion lector(archivo, QStringLiteral("motor"));
            QVERIFY(a.lista() && lector.lista());
            QVERIFY(a.hacer(QStringLiteral("agregar %1").arg(kPrimeras)));
            QVERIFY(lector.hacer(QStringLiteral("leer")));
            QVERIFY(a.hacer(QStringLiteral("copiar")));
            const QByteArray corrida = leer(archivo + QStringLiteral("-wal")).left(sqlcompat::kJournalHeaderBytes);
            const quint32 primera = sqlcompat::MarkOf(leer(archivo).left(sqlcompat::kFileHeaderBytes));
            QVERIFY(a.hacer(QStringLiteral("agregar %1").arg(kUltimas)));
            QVERIFY(lector.hacer(QStringLiteral("soltar")));
            QVERIFY(lector.hacer(QStringLiteral("leer")));
            QVERIFY(a.hacer(QStringLiteral("copiar")));
            // The same run of the journal, and the file carries the later mark.
            QCOMPARE(leer(archivo + QStringLiteral("-wal")).left(sqlcompat::kJournalHeaderBytes), corrida);
            QVERIFY(sqlcompat::MarkOf(leer(archivo).left(sqlcompat::kFileHeaderBytes)) != primera);
            QVERIFY(a.hacer(QStringLiteral("agregar 1")));
            QVERIFY(a.matar());
            QVERIFY(lector.matar());
        }
        ado::Connection b;
        b.Open(textoDe(archivo));
        QCOMPARE(b.OpeningNotice(), QString());
        QCOMPARE(filas(b), qint64(EmpresaDeNotas::kFilas + kPrimeras + kUltimas + 1));
        QCOMPARE(revision(b), QStringLiteral("ok"));
    }

    // Another content is put at the name after the station died (`puesta`): another company (the station's file was
    // moved away while it worked), or a backup of the company taken before the station's last copy, put back by any
    // of the usual means, or taken by another program while the station worked (the shell's .backup, VACUUM INTO)
    // and put back with cp; the station was killed, or cut off in the middle of a copy (`cortada`). The file opens as
    // it is, the journal is set aside beside it with its record, and the operator is told where. On a copy of the
    // file the journal was written on, the program applies the journal and every row comes back.
    void otherContentAtTheNameSetsTheJournalAside_data()
    {
        QTest::addColumn<QString>("puesta");
        QTest::addColumn<bool>("cortada");
        for (const bool cortada : {false, true}) {
            const char* como = cortada ? ", station cut off in a copy" : ", station killed";
            for (const char* puesta : {"otra", "cp", "cp -p", "tar x", "mv", "rsync --inplace", ".backup", "VACUUM INTO"})
                QTest::addRow("%s%s", qstrcmp(puesta, "otra") == 0 ? "another company" : puesta, como)
                    << QString::fromLatin1(puesta) << cortada;
        }
    }
    void otherContentAtTheNameSetsTheJournalAside()
    {
        QFETCH(QString, puesta);
        QFETCH(bool, cortada);
        if (puesta == "rsync --inplace" && QStandardPaths::findExecutable(QStringLiteral("rsync")).isEmpty())
            QSKIP("rsync is not installed");
        const EmpresaDeNotas grande(kGrande);
        const EmpresaDeNotas otra(kFilasDeX);
        QVERIFY(grande.ok() && otra.ok());
        const QString carpeta = grande.carpeta();
        const QString archivo = grande.path();
        const QString movida = QDir(carpeta).filePath(QStringLiteral("movida.db"));
        const QString respaldo = QDir(carpeta).filePath(QStringLiteral("respaldo.db"));
        const QString original = QDir(carpeta).filePath(QStringLiteral("original.db"));
        // The backup, taken before the station worked.
        QVERIFY(orden(QStringLiteral("cp"), {archivo, respaldo}));
        QVERIFY(orden(QStringLiteral("tar"), {QStringLiteral("-cf"), respaldo + QStringLiteral(".tar"), QStringLiteral("-C"),
                                              carpeta, QStringLiteral("empresa.db")}));
        {
            Estacion a(archivo);
            QVERIFY(a.lista());
            QVERIFY(a.hacer(QStringLiteral("agregar %1").arg(kPrimeras)));
            // A backup taken by another program, as the README advises, while the station works: it carries the
            // mark of the journal's run under way, and none of the file's own bytes.
            if (puesta == ".backup" || puesta == "VACUUM INTO")
                QVERIFY2(respaldar(archivo, respaldo, puesta), qPrintable(puesta));
            QVERIFY(a.hacer(QStringLiteral("copiar")));
            if (puesta == "otra")
                QVERIFY(mover(archivo, movida));
            QVERIFY(a.hacer(QStringLiteral("sueltas %1").arg(kUltimas)));
            if (cortada) {
                const qint64 tamano = QFileInfo(puesta == "otra" ? movida : archivo).size();
                QVERIFY(a.hacer(QStringLiteral("largas %1").arg(kLargas)));
                QVERIFY(a.hacer(QStringLiteral("limite %1").arg(tamano + 40 * 1024)));
                a.proceso().Decir(QStringLiteral("copiar"));
                const ProcesoAparte::Fin fin = a.proceso().Esperar(false);
                QVERIFY2(fin.porSenal && fin.senal == SIGXFSZ, qPrintable(fin.texto));
            } else {
                QVERIFY(a.matar());
            }
        }
        const int todas = kGrande + kPrimeras + kUltimas + (cortada ? kLargas : 0);
        // The file the journal was written on, kept apart as the README asks before a backup is put back.
        if (puesta != "otra")
            QVERIFY(orden(QStringLiteral("cp"), {archivo, original}));
        if (puesta == "otra")
            QVERIFY(orden(QStringLiteral("cp"), {otra.path(), archivo}));
        else if (puesta == "cp" || puesta == ".backup" || puesta == "VACUUM INTO")
            QVERIFY(orden(QStringLiteral("cp"), {respaldo, archivo}));
        else if (puesta == "cp -p")
            QVERIFY(orden(QStringLiteral("cp"), {QStringLiteral("-p"), respaldo, archivo}));
        else if (puesta == "mv")
            QVERIFY(orden(QStringLiteral("mv"), {respaldo, archivo}));
        else if (puesta == "tar x")
            QVERIFY(orden(QStringLiteral("tar"), {QStringLiteral("-xf"), respaldo + QStringLiteral(".tar"),
                                                  QStringLiteral("-C"), carpeta}));
        else
            QVERIFY(orden(QStringLiteral("rsync"), {QStringLiteral("--inplace"), respaldo, archivo}));
        const int puestas = puesta == "otra"                                ? kFilasDeX
            : puesta == ".backup" || puesta == "VACUUM INTO" ? kGrande + kPrimeras
                                                             : kGrande;

        ado::Connection b;
        b.Open(textoDe(archivo));
        QCOMPARE(filas(b), qint64(puestas));
        QCOMPARE(revision(b), QStringLiteral("ok"));
        const QStringList apartados = apartadosEn(carpeta);
        QCOMPARE(apartados.size(), 2);   // the journal and its record
        const QString apartado = QDir(carpeta).filePath(apartados.first());
        QCOMPARE(b.OpeningNotice(), avisoDeApartado(archivo, apartado));
        agregar(b, 3);
        b.Close();
        // Nothing of the journal reached the file at the name, at the close either.
        ado::Connection otraVez;
        otraVez.Open(textoDe(archivo));
        QCOMPARE(otraVez.OpeningNotice(), QString());
        QCOMPARE(filas(otraVez), qint64(puestas + 3));
        otraVez.Close();

        const Rescate r = rescatar(puesta == "otra" ? movida : original, apartado, QDir(carpeta).filePath(QStringLiteral("rescate")));
        QCOMPARE(r.aviso, QString());
        QCOMPARE(r.filas, qint64(todas));
    }

    // A journal no record of the program's speaks of was written by another program (`escritor`) whose writer was
    // killed: it is applied, as the engine applies it, and every row it committed is there. So is the program's
    // first journal on a company that was in the engine's older journal mode (DELETE), which has its record.
    void journalsTheRecordDoesNotJudgeAreApplied_data()
    {
        QTest::addColumn<QString>("escritor");
        QTest::addColumn<int>("esperadas");
        QTest::newRow("the sqlite3 shell") << "sqlite3" << EmpresaDeNotas::kFilas + kUltimas;
        QTest::newRow("another program on the bare engine") << "motor" << EmpresaDeNotas::kFilas + kUltimas;
        QTest::newRow("a record of an earlier journal beside it")
            << "registro viejo" << EmpresaDeNotas::kFilas + kPrimeras + kUltimas;
        QTest::newRow("the first journal of a company in DELETE mode") << "modo delete" << EmpresaDeNotas::kFilas + kPrimeras;
    }
    void journalsTheRecordDoesNotJudgeAreApplied()
    {
        QFETCH(QString, escritor);
        QFETCH(int, esperadas);
        const QString archivo = m_empresa->path();
        if (escritor == "sqlite3") {
            const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
            if (shell.isEmpty())
                QSKIP("the sqlite3 shell is not installed (the bare engine's row stands for it)");
            QProcess p;
            p.start(shell, {archivo});
            QVERIFY(p.waitForStarted());
            for (int i = 0; i < kUltimas; ++i)
                p.write("INSERT INTO NOTAS (ID, TEXTO) SELECT MAX(ID) + 1, 'del shell' FROM NOTAS;\n");
            p.write("SELECT 'hecho';\n");
            QByteArray dicho;
            while (!dicho.contains("hecho") && p.waitForReadyRead(60000))
                dicho += p.readAllStandardOutput();
            QVERIFY(dicho.contains("hecho"));
            p.kill();
            QVERIFY(p.waitForFinished());
        } else if (escritor == "motor") {
            Estacion m(archivo, QStringLiteral("motor"));
            QVERIFY(m.lista());
            QVERIFY(m.hacer(QStringLiteral("agregar %1").arg(kUltimas)));
            QVERIFY(m.matar());
        } else if (escritor == "registro viejo") {
            // The program's station writes (its record beside the journal), then the other program copies the
            // journal into the file and starts it anew: the record speaks of a journal that is no more.
            Estacion a(archivo);
            Estacion m(archivo, QStringLiteral("motor"));
            QVERIFY(a.lista() && m.lista());
            QVERIFY(a.hacer(QStringLiteral("agregar %1").arg(kPrimeras)));
            QVERIFY(m.hacer(QStringLiteral("copiar")));
            QVERIFY(m.hacer(QStringLiteral("agregar %1").arg(kUltimas)));
            QVERIFY(m.matar());
            QVERIFY(a.matar());
            const std::optional<sqlcompat::JournalRecord> registro = sqlcompat::ReadJournalRecord(archivo);
            QVERIFY(registro);
            QVERIFY(sqlcompat::JournalSalts(leer(archivo + QStringLiteral("-wal")).left(sqlcompat::kJournalHeaderBytes))
                    != registro->salts);
        } else {
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open_v2(archivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, "unix"), SQLITE_OK);
            QCOMPARE(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
            QCOMPARE(int(leer(archivo).at(18)), 1);   // the header's read version: no journal beside the file
            Estacion a(archivo);
            QVERIFY(a.lista());
            QVERIFY(a.hacer(QStringLiteral("agregar %1").arg(kPrimeras)));
            QVERIFY(a.matar());
            QVERIFY(sqlcompat::ReadJournalRecord(archivo));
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

    // The same as another content put at the name, opened by a user who may not write the company's folder: the
    // journal cannot be set aside, so the file is not opened, and the message says why and who can; the journal and
    // the file stay as they were.
    void aUserWhoCannotSetItAsideIsRefused()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to open the company as a user who cannot write its folder");
        const QString archivo = m_empresa->path();
        const QString respaldo = QDir(m_carpeta).filePath(QStringLiteral("respaldo.db"));
        QVERIFY(orden(QStringLiteral("cp"), {archivo, respaldo}));
        QVERIFY(muereTrasUnaCopia(archivo));
        QVERIFY(orden(QStringLiteral("cp"), {respaldo, archivo}));
        QVERIFY(modo(m_carpeta, 0755));
        const QStringList antes = archivosEn(m_carpeta);
        const QByteArray diario = leer(archivo + QStringLiteral("-wal"));
        const ProcesoAparte::Fin fin = ProcesoAparte::Ejecutar(QStringLiteral("sin-permiso"), {archivo});
        QCOMPARE(fin.texto.trimmed(),
                 QStringLiteral("La empresa \"%1\" no se puede abrir ahora: junto a ella hay un diario de cambios "
                                "(empresa.db-wal) que dejó una estación que terminó sin cerrarla, y que no corresponde a "
                                "lo que hoy guarda este archivo (otra empresa, u otro estado de esta misma). Aplicado, "
                                "mezclaría sus cambios con esta empresa y la dañaría, y este usuario no puede apartarlo. "
                                "Ábrala primero con un usuario que pueda escribir en su carpeta: el diario se apartará "
                                "sin borrarlo.")
                     .arg(archivo));
        QCOMPARE(archivosEn(m_carpeta), antes);
        QCOMPARE(leer(archivo + QStringLiteral("-wal")), diario);
        QCOMPARE(leer(archivo), leer(respaldo));
    }

    // The dashboard of a user who cannot write the company reads it while a station saves; the station closes
    // first, giving its journal back, then the dashboard. The engine leaves the emptied journal beside the file (the
    // dashboard removes nothing), and no record of the program's is left beside it; the next station to close
    // leaves nothing but the file.
    void aDashboardThatCannotWriteClosesLast()
    {
        const QString archivo = m_empresa->path();
        {
            Estacion a(archivo);
            QVERIFY(a.lista());
            QVERIFY(a.hacer(QStringLiteral("agregar %1").arg(kPrimeras)));
            QVERIFY(QFileInfo::exists(sqlcompat::JournalRecordPath(archivo)));
            QVERIFY(::geteuid() == 0 ? modo(m_carpeta, 0755) : modo(archivo, 0444));
            ProcesoAparte tablero(QStringLiteral("sin-permiso"), {archivo});
            QVERIFY(tablero.LeerHasta(
                QStringLiteral("opened read-only with %1 rows").arg(EmpresaDeNotas::kFilas + kPrimeras)));
            QCOMPARE(a.proceso().Esperar().codigo, 0);
            QVERIFY(QFileInfo::exists(archivo + QStringLiteral("-wal")));   // the dashboard still has it open
            tablero.Decir(QStringLiteral("leer"));
            QVERIFY(tablero.LeerHasta(QStringLiteral("hecho %1").arg(EmpresaDeNotas::kFilas + kPrimeras)));
            QCOMPARE(tablero.Esperar().codigo, 0);
        }
        QVERIFY(QFileInfo(archivo + QStringLiteral("-wal")).size() < sqlcompat::kJournalHeaderBytes);
        QVERIFY(!QFileInfo::exists(sqlcompat::JournalRecordPath(archivo)));
        QVERIFY(modo(archivo, 0644));
        ado::Connection b;
        b.Open(textoDe(archivo));
        QCOMPARE(b.OpeningNotice(), QString());
        QCOMPARE(filas(b), qint64(EmpresaDeNotas::kFilas + kPrimeras));
        b.Close();
        QCOMPARE(archivosEn(m_carpeta), QStringList{QStringLiteral("empresa.db")});
    }

    // A station closes while another program keeps a read open on the company, so that its journal cannot be given
    // back and stays beside the file with the station's rows: its record stays with it. The reader dies, another
    // company is put at the name, and the journal is set aside rather than applied to it.
    void aJournalLeftToAReaderKeepsItsRecord()
    {
        const EmpresaDeNotas otra(kFilasDeX);
        QVERIFY(otra.ok());
        const QString archivo = m_empresa->path();
        {
            Estacion a(archivo);
            Estacion lector(archivo, QStringLiteral("motor"));
            QVERIFY(a.lista() && lector.lista());
            QVERIFY(lector.hacer(QStringLiteral("leer")));
            QVERIFY(a.hacer(QStringLiteral("agregar %1").arg(kPrimeras)));
            QCOMPARE(a.proceso().Esperar().codigo, 0);
            QVERIFY(QFileInfo(archivo + QStringLiteral("-wal")).size() > sqlcompat::kJournalHeaderBytes);
            QVERIFY(QFileInfo::exists(sqlcompat::JournalRecordPath(archivo)));
            QVERIFY(lector.matar());
        }
        QVERIFY(orden(QStringLiteral("cp"), {otra.path(), archivo}));
        ado::Connection b;
        b.Open(textoDe(archivo));
        QCOMPARE(apartadosEn(m_carpeta).size(), 2);   // the journal and its record
        QCOMPARE(b.OpeningNotice(), avisoDeApartado(archivo, QDir(m_carpeta).filePath(apartadosEn(m_carpeta).first())));
        QCOMPARE(filas(b), qint64(kFilasDeX));
        QCOMPARE(revision(b), QStringLiteral("ok"));
    }

    // Two stations save, read and give the journal back as fast as they can, each starting the journal anew
    // (writing its record) whenever the other's copy took every page, and both die at once in the middle of it.
    // The next station applies what is left: nothing is set aside, nothing committed is lost.
    void twoStationsRacingKeepTheRecordRight()
    {
        constexpr int kVueltas = 3;
        constexpr int kAntesDeMorir = 40;
        for (int vez = 1; vez <= kVueltas; ++vez) {
            const EmpresaDeNotas empresa;
            QVERIFY(empresa.ok());
            const QString archivo = empresa.path();
            qint64 hechas = 0;
            {
                Estacion a(archivo);
                Estacion b(archivo);
                QVERIFY(a.lista() && b.lista());
                a.proceso().Decir(QStringLiteral("carrera 1000000"));
                b.proceso().Decir(QStringLiteral("carrera 1000000"));
                for (Estacion* e : {&a, &b})
                    QVERIFY(e->proceso().LeerHasta(QStringLiteral("vuelta %1").arg(kAntesDeMorir)));
                QVERIFY(a.proceso().Senal(SIGKILL) && b.proceso().Senal(SIGKILL));
                // The rounds each said before it died; one more may have been saved and not said.
                for (Estacion* e : {&a, &b}) {
                    const ProcesoAparte::Fin fin = e->proceso().Esperar(false);
                    QVERIFY(fin.porSenal && fin.senal == SIGKILL);
                    const QStringList dichas = fin.texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                    hechas += dichas.isEmpty() ? kAntesDeMorir : dichas.last().section(QLatin1Char(' '), 1).toInt();
                }
            }
            ado::Connection c;
            c.Open(textoDe(archivo));
            QCOMPARE(c.OpeningNotice(), QString());
            const qint64 vistas = filas(c) - EmpresaDeNotas::kFilas;
            QVERIFY2(vistas >= hechas && vistas <= hechas + 2,
                     qPrintable(QStringLiteral("round %1: %2 saved, %3 read").arg(vez).arg(hechas).arg(vistas)));
            QCOMPARE(revision(c), QStringLiteral("ok"));
        }
    }

    // README, "Keeping the company file": a backup put back in place. A station died with its journal beside the
    // name; the administrator follows the steps as written, and the company opens as the backup, while the file
    // it replaced, kept, holds every row the station saved.
    void puttingABackupBackAsTheReadmeSays()
    {
        const QString archivo = m_empresa->path();
        const QString respaldo = QDir(m_carpeta).filePath(QStringLiteral("respaldo-2026-03-31.db"));
        QVERIFY(orden(QStringLiteral("cp"), {archivo, respaldo}));
        QVERIFY(muereTrasUnaCopia(archivo));
        // 1. Every station has closed the company (the one that died included). 2. A journal stands beside the
        // name: the company is opened once with the program and closed.
        QVERIFY(QFileInfo::exists(archivo + QStringLiteral("-wal")));
        {
            ado::Connection una;
            una.Open(textoDe(archivo));
            QCOMPARE(una.OpeningNotice(), QString());
        }
        QCOMPARE(archivosEn(m_carpeta), (QStringList{QStringLiteral("empresa.db"), QStringLiteral("respaldo-2026-03-31.db")}));
        // 3. The file being replaced is kept under another name. 4. The backup is copied to the name.
        const QString antes = QDir(m_carpeta).filePath(QStringLiteral("empresa-antes-de-restaurar.db"));
        QVERIFY(orden(QStringLiteral("mv"), {archivo, antes}));
        QVERIFY(orden(QStringLiteral("cp"), {respaldo, archivo}));
        // 5. The company opens as the backup.
        ado::Connection b;
        b.Open(textoDe(archivo));
        QCOMPARE(b.OpeningNotice(), QString());
        QCOMPARE(filas(b), qint64(EmpresaDeNotas::kFilas));
        ado::Connection guardado;
        guardado.Open(textoDe(antes));
        QCOMPARE(filas(guardado), qint64(EmpresaDeNotas::kFilas + kPrimeras + kUltimas));
    }

    // README, "Keeping the company file": a journal set aside, rescued. A backup was put at the name of a company
    // whose station had died, without the steps (the replaced file was renamed, its journal left beside the name);
    // the program set the journal aside and a station saved into the company since. The rescue, as written: a copy
    // of a wrong file gets the journal set aside again, and changes nothing; a copy of the file the journal was
    // written on gets every row back.
    void rescuingAJournalSetAsideAsTheReadmeSays()
    {
        const QString archivo = m_empresa->path();
        const QString respaldo = QDir(m_carpeta).filePath(QStringLiteral("respaldo.db"));
        const QString vieja = QDir(m_carpeta).filePath(QStringLiteral("empresa-vieja.db"));
        QVERIFY(orden(QStringLiteral("cp"), {archivo, respaldo}));
        QVERIFY(muereTrasUnaCopia(archivo));
        QVERIFY(orden(QStringLiteral("mv"), {archivo, vieja}));
        QVERIFY(orden(QStringLiteral("cp"), {respaldo, archivo}));
        QString apartado;
        {
            ado::Connection b;
            b.Open(textoDe(archivo));
            QCOMPARE(apartadosEn(m_carpeta).size(), 2);
            apartado = QDir(m_carpeta).filePath(apartadosEn(m_carpeta).first());
            QCOMPARE(b.OpeningNotice(), avisoDeApartado(archivo, apartado));
            agregar(b, 3);
        }
        // The steps: a copy of a file in a folder of its own, the journal and its record beside it under the
        // copy's name, the copy opened with the program.
        const Rescate equivocado = rescatar(respaldo, apartado, QDir(m_carpeta).filePath(QStringLiteral("rescate-1")));
        QVERIFY2(equivocado.aviso.startsWith(QStringLiteral("Junto a la empresa")), qPrintable(equivocado.aviso));
        QCOMPARE(equivocado.filas, qint64(EmpresaDeNotas::kFilas));
        const Rescate bueno = rescatar(vieja, apartado, QDir(m_carpeta).filePath(QStringLiteral("rescate-2")));
        QCOMPARE(bueno.aviso, QString());
        QCOMPARE(bueno.filas, qint64(EmpresaDeNotas::kFilas + kPrimeras + kUltimas));
        // The journal set aside is still there, whole, for another try.
        QVERIFY(QFileInfo(apartado).size() > 0);
        // What the station saved since the set-aside is in the company only.
        ado::Connection empresa;
        empresa.Open(textoDe(archivo));
        QCOMPARE(filas(empresa), qint64(EmpresaDeNotas::kFilas + 3));
    }

private:
    std::unique_ptr<EmpresaDeNotas> m_empresa;
    QString m_carpeta;
};

CONC_QTEST_MAIN_CON_PIEZAS(TstAdoLeftJournal)
#include "tst_ado_left_journal.moc"
