#pragma once
// A stand-in for SQL Server on 127.0.0.1, at a port the system picks (or at SQL Server's own port 1433 on a loopback
// address of its own, as a server named without a port is reached): it speaks just enough of the TDS protocol
// (version 7.3) for FreeTDS's ODBC driver to log in and send statements, and keeps every request it receives: the
// text of each SQL batch, and each remote procedure call with the procedure's name (or number) and its parameters'
// values, so a test sees exactly what reached "the server" after the driver had its say. The pre-login is
// answered without encryption, the login with an acknowledgement and the server's collation (a Latin-1 general
// one, code page 1252, as a server installed for Spanish announces, and FreeTDS then converts one-byte texts
// to and from it), a batch or call whose text (one of a call's values) was given an answer with that table of
// texts or that error, as a server answers a batch, sp_executesql or a prepared statement, and every other batch
// or call with a bare DONE (no rows). Character columns are declared as a server declares them: varchar(N) in the
// code page of its collation (the server's, or a column's own of another code page) with N bytes, nvarchar(N) with
// 2N, the max kinds sent in parts. Told so, it refuses every
// login with the errors a server sends (a wrong password, a database it may not open).
// Each client is served on a thread of its own; every wait has a timeout, so a test never hangs on it.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class TdsStandIn {
public:
    // Where it listens: 127.0.0.1 at a port the system picks, or SQL Server's port 1433 on a loopback address that
    // holds no other listener at that port.
    enum class Place { AnyPort, DefaultPort };

    explicit TdsStandIn(Place place = Place::AnyPort);
    // At a port the system picks on `address` (in the network's order), a loopback address written `host`: the
    // one a SQL Server Browser stand-in holds, so that the instance it names is reached there.
    TdsStandIn(quint32 address, const QString& host);
    ~TdsStandIn();

    TdsStandIn(const TdsStandIn&) = delete;
    TdsStandIn& operator=(const TdsStandIn&) = delete;

    // 0 when it could not listen.
    quint16 port() const { return m_port; }
    // The address it listens on, as written in a server's name.
    QString host() const { return m_host; }
    // The connection text the program opens it with, as it opens SQL Server: its address and port, database conta.
    QString connectionText() const
    {
        return QStringLiteral("Provider=SQLOLEDB;Server=%1,%2;Database=conta;UId=sa;Pwd=clave;").arg(m_host).arg(m_port);
    }

    // One request as the server received it.
    struct Request {
        bool rpc = false;         // a remote procedure call; otherwise an SQL batch
        QString text;             // the batch's text
        QString procedure;        // the procedure's name; for one called by number, "#" and the number
        QStringList parameters;   // the call's parameters' values, in order: texts as sent, NULL as a null string;
                                  // a value of a type this stand-in does not read ends the list
        QList<bool> national;     // for each parameter, whether it was sent as a national (UTF-16) text
    };

    // Every batch and call received, in order.
    QList<Request> requests() const;

    // The text of each SQL batch received, in order.
    QStringList batches() const;

    // How the character columns of an answer travel: as national (UTF-16) texts, or as one-byte texts of the
    // collation's code page (a character it lacks becomes "?", as in a server's varchar column).
    enum class Columns { National, SingleByte };

    // A character column as the server declares it: nvarchar(size) or varchar(size), `size` in characters
    // (bytes of the code page for a varchar); 0 for the max kind, whose values travel in parts. A varchar's
    // collation is of code page `codePage`: 1252 (the server's own), 1250 (Central European) or 1251 (Cyrillic).
    struct Column {
        QString name;
        Columns kind = Columns::National;
        int size = 4000;
        int codePage = 1252;
    };

    // A batch whose text, or a call one of whose values (sp_executesql's statement, a prepared statement's text),
    // is `text` is answered with these columns and rows (each a text; a null QString is NULL, "" is ""). Each
    // column is an nvarchar(4000) or a varchar(8000).
    void answer(const QString& text, const QStringList& columns, const QList<QStringList>& rows,
                Columns kind = Columns::National);
    // The same with the columns declared as given. A value longer than its column is the test's mistake: it is
    // sent cut to the column's size, as no server would.
    void answer(const QString& text, const QList<Column>& columns, const QList<QStringList>& rows);

    // A batch whose text, or a call one of whose values, is `text` fails with this error number and message; one
    // also given an answer fails after its rows, as a server that fails midway (a conversion in a later row).
    void fail(const QString& text, qint32 number, const QString& message);

    // How many logins were acknowledged.
    int logins() const { return m_logins; }

    // Every login from now on is refused with these errors, in order, as a server refuses one (empty: each is
    // acknowledged again). A refused login is not counted in logins().
    void refuseLogins(const QList<QPair<qint32, QString>>& errors);

    // A slow server: each batch or call is answered only after `ms`. A cancel (ATTENTION) arriving meanwhile is
    // answered as a server does, with a DONE carrying the attention acknowledgement, and the request is dropped.
    void answerLate(int ms) { m_lateMs = ms; }
    // How many cancels were acknowledged.
    int attentions() const { return m_attentions; }

    // What an answer and a failure hold, as the protocol's writers read them: a table's description and rows are
    // written once, when it is given, however often it is asked for.
    struct Table {
        QByteArray wire;
        quint64 rows = 0;
    };

    struct Failure {
        qint32 number = 0;
        QString message;
    };

private:
    void start();
    void acceptLoop();
    bool readExactly(int fd, char* into, size_t n, bool idle = false);
    bool readMessage(int fd, quint8* type, QByteArray* payload);
    QByteArray answerFor(const Request& r) const;
    void keep(Request r);
    void serve(int fd);
    bool cancelledWhileLate(int fd);
    bool acknowledgeAttention(int fd);

    int m_listener = -1;
    QString m_host = QStringLiteral("127.0.0.1");
    std::atomic<int> m_lateMs{0};
    std::atomic<int> m_attentions{0};
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_logins{0};
    std::thread m_acceptor;
    std::vector<std::thread> m_clients;   // touched only by the acceptor until it is joined
    mutable std::mutex m_mutex;
    QList<Request> m_requests;
    QHash<QString, Table> m_answers;
    QHash<QString, Failure> m_failures;
    QList<Failure> m_loginRefusal;
};
