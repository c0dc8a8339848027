// The TDS stand-in's protocol: reading the client's packets and writing the server's tokens, as declared in
// TdsStandIn.h.

#include "TdsStandIn.h"

#include "EscuchaLocal.h"

#include <QtGlobal>

#include <array>

#include <iconv.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Request = TdsStandIn::Request;
using Table = TdsStandIn::Table;
using Failure = TdsStandIn::Failure;

enum PacketType : quint8 { SqlBatch = 0x01, Rpc = 0x03, Reply = 0x04, Attention = 0x06, Login7 = 0x10, PreLogin = 0x12 };
constexpr int kWaitMs = 10000;

bool sendAll(int fd, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t w = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        sent += w;
    }
    return true;
}

// A reply in packets of at most 4096 bytes, the last one marked.
bool reply(int fd, const QByteArray& payload)
{
    constexpr qsizetype room = 4096 - 8;
    qsizetype at = 0;
    quint8 number = 1;
    do {
        const QByteArray part = payload.mid(at, room);
        at += part.size();
        const int length = int(part.size()) + 8;
        QByteArray packet;
        packet.append(char(Reply));
        packet.append(char(at >= payload.size() ? 0x01 : 0x00));
        packet.append(char(length >> 8));
        packet.append(char(length & 0xFF));
        packet.append("\x00\x00", 2);   // server process id
        packet.append(char(number++));
        packet.append('\0');
        packet.append(part);
        if (!sendAll(fd, packet))
            return false;
    } while (at < payload.size());
    return true;
}

void put16(QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }

// A name as TDS writes it in a token: its length in characters, then UTF-16LE.
void putShortText(QByteArray& b, const QString& text)
{
    b.append(char(text.size()));
    for (QChar c : text)
        put16(b, c.unicode());
}

QByteArray done(quint16 status, quint8 token = 0xFD, quint64 rows = 0)
{
    QByteArray b;
    b.append(char(token));
    put16(b, status);
    put16(b, 0);                                // current command
    for (int i = 0; i < 8; ++i)                 // row count
        b.append(char((rows >> (8 * i)) & 0xFF));
    return b;
}

// An empty text read off the wire is "", never the null that stands for NULL.
QString emptyText()
{
    return QStringLiteral("");
}

// A one-byte code page of a server's collation: the collation that names it, the character of each of its bytes
// (0 where it has none) as the system's iconv reads the code page, and the byte of each character ("?" for one
// it lacks).
struct CodePage {
    QByteArray collation;
    std::array<char16_t, 256> characters{};
    std::vector<char> bytes = std::vector<char>(0x10000, '?');
};

CodePage readCodePage(const char* name, const QByteArray& collation)
{
    CodePage page;
    page.collation = collation;
    const iconv_t cd = ::iconv_open("UTF-16LE", name);
    if (cd == iconv_t(-1))
        qFatal("the system's iconv does not know code page %s", name);
    for (int byte = 0; byte < 256; ++byte) {
        char in = char(byte);
        char out[4] = {};
        char* from = &in;
        char* to = out;
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (::iconv(cd, &from, &inLeft, &to, &outLeft) != size_t(-1) && outLeft == 2)
            page.characters[byte] = char16_t(quint8(out[0]) | (quint8(out[1]) << 8));
    }
    ::iconv_close(cd);
    for (int byte = 255; byte >= 0; --byte)
        if (page.characters[byte] || byte == 0)
            page.bytes[page.characters[byte]] = char(byte);
    return page;
}

// The code page of a varchar column (TdsStandIn::Column::codePage): 1252 under a Latin-1 general collation, as a
// server installed for Spanish announces it, 1250 under a Polish one, 1251 under a Cyrillic one. The server's own
// collation, announced at login and given to every value it receives, is 1252's.
const CodePage& codePage(int number)
{
    static const CodePage cp1252 = readCodePage("CP1252", QByteArray("\x09\x04\xD0\x00\x34", 5));
    static const CodePage cp1250 = readCodePage("CP1250", QByteArray("\x15\x04\xD0\x00\x00", 5));
    static const CodePage cp1251 = readCodePage("CP1251", QByteArray("\x19\x04\xD0\x00\x00", 5));
    return number == 1250 ? cp1250 : number == 1251 ? cp1251 : cp1252;
}

const QByteArray& serverCollation()
{
    return codePage(1252).collation;
}

// A byte the code page does not define reads as the character of its number.
QString fromCodePage(const char* bytes, qsizetype n, const CodePage& page)
{
    QString text = emptyText();
    for (qsizetype i = 0; i < n; ++i) {
        const quint8 c = quint8(bytes[i]);
        text.append(QChar(page.characters[c] ? page.characters[c] : char16_t(c)));
    }
    return text;
}

// A character the code page lacks becomes "?", as the server stores it in a column of that collation.
QByteArray toCodePage(const QString& text, const CodePage& page)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar ch : text)
        bytes.append(page.bytes[ch.unicode()]);
    return bytes;
}

// A character column's value in its column's encoding: UTF-16LE, or the code page's bytes, cut to the column's
// size (a server never holds more).
QByteArray encoded(const QString& v, const TdsStandIn::Column& c)
{
    QByteArray bytes;
    if (c.kind == TdsStandIn::Columns::National) {
        for (QChar ch : v)
            put16(bytes, ch.unicode());
    } else {
        bytes = toCodePage(v, codePage(c.codePage));
    }
    const qsizetype room = c.kind == TdsStandIn::Columns::National ? 2 * qsizetype(c.size) : qsizetype(c.size);
    return c.size > 0 ? bytes.left(room) : bytes;
}

void put32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// Parts of the max kinds, as a server sends them: the total length, pieces of at most this many bytes, then an
// empty piece.
constexpr qsizetype kPiece = 8000;

// The columns' description and the rows: each column an nvarchar or a varchar of the collation's code page, of
// its declared size (in bytes on the wire) or of the max kind.
QByteArray tableRows(const QList<TdsStandIn::Column>& columns, const QList<QStringList>& rows)
{
    QByteArray b;
    b.append(char(0x81));
    put16(b, quint16(columns.size()));
    for (const TdsStandIn::Column& c : columns) {
        b.append(QByteArray(4, '\0'));          // user type
        put16(b, 0x0001);                       // nullable
        const bool national = c.kind == TdsStandIn::Columns::National;
        b.append(char(national ? 0xE7 : 0xA7));
        put16(b, c.size == 0 ? 0xFFFF : quint16(national ? 2 * c.size : c.size));
        b.append(national ? serverCollation() : codePage(c.codePage).collation);
        putShortText(b, c.name);
    }
    for (const QStringList& row : rows) {
        b.append(char(0xD1));
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const TdsStandIn::Column& c = columns[i];
            const QString v = row.value(i);
            if (c.size != 0) {
                if (v.isNull()) {
                    put16(b, 0xFFFF);
                } else {
                    const QByteArray bytes = encoded(v, c);
                    put16(b, quint16(bytes.size()));
                    b.append(bytes);
                }
                continue;
            }
            if (v.isNull()) {
                b.append(QByteArray(8, char(0xFF)));
                continue;
            }
            const QByteArray bytes = encoded(v, c);
            put32(b, quint32(bytes.size()));
            put32(b, 0);
            for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
                const QByteArray piece = bytes.mid(at, kPiece);
                put32(b, quint32(piece.size()));
                b.append(piece);
            }
            put32(b, 0);
        }
    }
    return b;
}

// A table's answer: a call's ends as a procedure's (the statement done inside it, its return status, the
// procedure done), a batch's with its count.
QByteArray tableAnswer(const Table& t, bool call)
{
    QByteArray b = t.wire;
    const quint16 counted = 0x0010;
    if (!call)
        return b + done(counted, 0xFD, t.rows);
    b += done(counted | 0x0001, 0xFF, t.rows);   // more follows
    b.append(char(0x79));                       // return status 0
    b.append(QByteArray(4, '\0'));
    return b + done(0, 0xFE);
}

// An ERROR token: the server's number, its state and severity, the message and where it was raised.
QByteArray errorToken(const Failure& f, quint8 severity)
{
    QByteArray e;
    put32(e, quint32(f.number));
    e.append(char(1));                          // state
    e.append(char(severity));
    put16(e, quint16(f.message.size()));
    for (QChar c : f.message)
        put16(e, c.unicode());
    putShortText(e, QStringLiteral("STANDIN"));
    putShortText(e, QString());
    e.append(QByteArray(4, '\0'));              // line number
    QByteArray b;
    b.append(char(0xAA));
    put16(b, quint16(e.size()));
    return b + e;
}

// An error of severity 16, then the end of the batch, or of the statement and the procedure, marked as failed.
QByteArray failureAnswer(const Failure& f, bool call)
{
    QByteArray b = errorToken(f, 16);
    if (!call)
        return b + done(0x0002, 0xFD);
    // Inside a procedure, as a server ends sp_executesql: the statement done in error, the return status, then
    // the procedure done.
    b += done(0x0002 | 0x0001, 0xFF);
    b.append(char(0x79));
    b.append(QByteArray(4, '\0'));
    return b + done(0x0002, 0xFE);
}

// A login refused: the server's errors (of a login's severity, 14) and a DONE marked as failed, after which it
// closes the connection.
QByteArray loginRefusal(const QList<Failure>& errors)
{
    QByteArray b;
    for (const Failure& f : errors)
        b += errorToken(f, 14);
    return b + done(0x0002);
}

QByteArray preLoginAnswer()
{
    // Options VERSION (6 bytes), ENCRYPTION (1: not supported), INSTOPT (1), MARS (1), then the end mark.
    const quint8 options[][2] = {{0x00, 6}, {0x01, 1}, {0x02, 1}, {0x04, 1}};
    QByteArray b;
    int offset = 4 * 5 + 1;
    for (const auto& o : options) {
        b.append(char(o[0])).append(char(offset >> 8)).append(char(offset & 0xFF)).append('\0').append(char(o[1]));
        offset += o[1];
    }
    b.append(char(0xFF));
    b.append("\x0A\x32\x06\x40\x00\x00", 6);   // 10.50.1600
    b.append(char(0x02));                       // encryption not supported
    b.append('\0');
    b.append('\0');
    return b;
}

QByteArray loginAnswer()
{
    QByteArray b;
    const auto envChange = [&b](quint8 kind, const QString& value) {
        QByteArray e;
        e.append(char(kind));
        putShortText(e, value);
        putShortText(e, value);
        b.append(char(0xE3));
        put16(b, quint16(e.size()));
        b.append(e);
    };
    envChange(1, QStringLiteral("master"));    // database
    envChange(4, QStringLiteral("4096"));      // packet size
    QByteArray collation;                       // the server's collation: its new value, then no old one
    collation.append(char(7)).append(char(serverCollation().size())).append(serverCollation()).append('\0');
    b.append(char(0xE3));
    put16(b, quint16(collation.size()));
    b.append(collation);
    QByteArray ack;
    ack.append(char(0x01));                     // T-SQL
    ack.append("\x73\x0B\x00\x03", 4);          // TDS 7.3
    putShortText(ack, QStringLiteral("Microsoft SQL Server"));
    ack.append("\x0A\x32\x06\x40", 4);
    b.append(char(0xAD));
    put16(b, quint16(ack.size()));
    b.append(ack);
    b.append(done(0));
    return b;
}

quint32 get32(const QByteArray& b, qsizetype at)
{
    return quint8(b[at]) | (quint8(b[at + 1]) << 8) | (quint8(b[at + 2]) << 16) | (quint32(quint8(b[at + 3])) << 24);
}

quint16 get16(const QByteArray& b, qsizetype at) { return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8)); }

// UTF-16LE bytes as text.
QString utf16(const QByteArray& b, qsizetype at, qsizetype bytes)
{
    QString text = emptyText();
    for (qsizetype i = at; i + 1 < at + bytes && i + 1 < b.size(); i += 2)
        text.append(QChar(char16_t(get16(b, i))));
    return text;
}

// Where a batch's or a call's body starts: past its headers (a total length first), when it has them.
qsizetype pastHeaders(const QByteArray& payload)
{
    if (payload.size() >= 4) {
        const quint32 headers = get32(payload, 0);
        if (headers >= 4 && headers <= quint32(payload.size()))
            return qsizetype(headers);
    }
    return 0;
}

// A batch is its headers, then the text in UTF-16LE.
QString batchText(const QByteArray& payload)
{
    const qsizetype start = pastHeaders(payload);
    return utf16(payload, start, payload.size() - start);
}

// A call: headers, the procedure (a name, or 0xFFFF and a number), two bytes of options, then each parameter:
// its name, a status byte, its type and its value. The types read are the texts (national or not, fixed,
// varying, up to max in chunks, or long text) and the integers; a one-byte text is read in the collation's code
// page.
Request rpcRequest(const QByteArray& p)
{
    Request r;
    r.rpc = true;
    qsizetype at = pastHeaders(p);
    const auto has = [&p, &at](qsizetype n) { return n >= 0 && at + n <= p.size(); };
    if (!has(2))
        return r;
    const quint16 nameLength = get16(p, at);
    at += 2;
    if (nameLength == 0xFFFF) {
        if (!has(2))
            return r;
        r.procedure = QStringLiteral("#%1").arg(get16(p, at));
        at += 2;
    } else {
        if (!has(nameLength * 2))
            return r;
        r.procedure = utf16(p, at, nameLength * 2);
        at += nameLength * 2;
    }
    at += 2;   // options
    while (has(1)) {
        const qsizetype name = quint8(p[at]) * 2;
        at += 1 + name + 1;   // name, status
        if (!has(1))
            return r;
        const quint8 type = quint8(p[at++]);
        const bool wide = type == 0xE7 || type == 0xEF || type == 0x63;
        r.national << wide;
        const auto text = [&p, wide](qsizetype from, qsizetype bytes) {
            return wide ? utf16(p, from, bytes) : fromCodePage(p.constData() + from, bytes, codePage(1252));
        };
        if (type == 0xE7 || type == 0xEF || type == 0xA7 || type == 0xAF) {   // (n)varchar, (n)char
            if (!has(2 + 5))
                return r;
            const quint16 max = get16(p, at);
            at += 2 + 5;   // largest size, collation
            if (max == 0xFFFF) {   // up to max: a total, then chunks up to an empty one
                if (!has(8))
                    return r;
                const bool null = get32(p, at) == 0xFFFFFFFF && get32(p, at + 4) == 0xFFFFFFFF;
                at += 8;
                QString value = null ? QString() : emptyText();
                while (!null && has(4) && get32(p, at) != 0) {
                    const qsizetype chunk = get32(p, at);
                    at += 4;
                    if (!has(chunk))
                        return r;
                    value += text(at, chunk);
                    at += chunk;
                }
                at += null ? 0 : 4;
                r.parameters << value;
            } else {
                if (!has(2))
                    return r;
                const quint16 length = get16(p, at);
                at += 2;
                if (length == 0xFFFF) {
                    r.parameters << QString();
                    continue;
                }
                if (!has(length))
                    return r;
                r.parameters << text(at, length);
                at += length;
            }
        } else if (type == 0x63 || type == 0x23) {   // ntext, text
            if (!has(4 + 5 + 4))
                return r;
            at += 4 + 5;   // largest size, collation
            const quint32 length = get32(p, at);
            at += 4;
            if (length == 0xFFFFFFFF) {
                r.parameters << QString();
                continue;
            }
            if (!has(qsizetype(length)))
                return r;
            r.parameters << text(at, length);
            at += length;
        } else if (type == 0x26) {   // integer of 1, 2, 4 or 8 bytes
            if (!has(2) || !has(2 + quint8(p[at + 1])))
                return r;
            const int length = quint8(p[at + 1]);
            qint64 v = 0;
            for (int i = length - 1; i >= 0; --i)
                v = (v << 8) | quint8(p[at + 2 + i]);
            r.parameters << (length == 0 ? QString() : QString::number(v));
            at += 2 + length;
        } else {
            return r;
        }
    }
    return r;
}

} // namespace

TdsStandIn::TdsStandIn(Place place)
{
    if (place == Place::DefaultPort) {
        quint32 address = 0;
        m_listener = EnlazarEnDireccionPropia(SOCK_STREAM, 1433, &address, &m_host);
        if (m_listener >= 0 && ::listen(m_listener, 8) != 0) {
            ::close(m_listener);
            m_listener = -1;
        }
        m_port = m_listener < 0 ? 0 : 1433;
    } else {
        m_listener = EscucharEnLocal(&m_port);
    }
    start();
}

TdsStandIn::TdsStandIn(quint32 address, const QString& host) : m_host(host)
{
    m_listener = EnlazarEn(SOCK_STREAM, address, 0);
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    if (m_listener >= 0
        && (::listen(m_listener, 8) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&bound), &length) != 0)) {
        ::close(m_listener);
        m_listener = -1;
    }
    m_port = m_listener < 0 ? 0 : ntohs(bound.sin_port);
    start();
}

void TdsStandIn::start()
{
    if (m_listener < 0)
        return;
    m_acceptor = std::thread([this] { acceptLoop(); });
}

TdsStandIn::~TdsStandIn()
{
    m_stop = true;
    if (m_acceptor.joinable())
        m_acceptor.join();
    for (std::thread& t : m_clients)
        t.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

QList<TdsStandIn::Request> TdsStandIn::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

QStringList TdsStandIn::batches() const
{
    QStringList texts;
    for (const Request& r : requests())
        if (!r.rpc)
            texts << r.text;
    return texts;
}

void TdsStandIn::answer(const QString& text, const QStringList& columns, const QList<QStringList>& rows, Columns kind)
{
    QList<Column> declared;
    for (const QString& name : columns)
        declared.append({name, kind, kind == Columns::National ? 4000 : 8000});
    answer(text, declared, rows);
}

void TdsStandIn::answer(const QString& text, const QList<Column>& columns, const QList<QStringList>& rows)
{
    Table table{tableRows(columns, rows), quint64(rows.size())};
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers[text] = std::move(table);
}

void TdsStandIn::refuseLogins(const QList<QPair<qint32, QString>>& errors)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loginRefusal.clear();
    for (const auto& [number, message] : errors)
        m_loginRefusal.append({number, message});
}

void TdsStandIn::fail(const QString& text, qint32 number, const QString& message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failures[text] = {number, message};
}

void TdsStandIn::acceptLoop()
{
    while (!m_stop) {
        pollfd p{m_listener, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0)
            m_clients.emplace_back([this, client] {
                serve(client);
                ::close(client);
            });
    }
}

// Exactly `n` bytes, or false on a timeout (none when `idle`: a client may stay quiet between requests as
// long as it likes), a closed socket or the stand-in stopping.
bool TdsStandIn::readExactly(int fd, char* into, size_t n, bool idle)
{
    size_t got = 0;
    int waited = 0;
    while (got < n) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, 50);
        if (m_stop)
            return false;
        if (ready <= 0) {
            waited += 50;
            if (!idle && waited >= kWaitMs)
                return false;
            continue;
        }
        const ssize_t r = ::recv(fd, into + got, n - got, 0);
        if (r <= 0)
            return false;
        got += size_t(r);
    }
    return true;
}

// One whole message (its packets joined up to the one marked last), and its type.
bool TdsStandIn::readMessage(int fd, quint8* type, QByteArray* payload)
{
    payload->clear();
    for (bool first = true;; first = false) {
        char header[8];
        if (!readExactly(fd, header, sizeof header, first))
            return false;
        *type = quint8(header[0]);
        const bool last = (quint8(header[1]) & 0x01) != 0;
        const int length = (quint8(header[2]) << 8) | quint8(header[3]);
        if (length < 8)
            return false;
        QByteArray body(length - 8, '\0');
        if (!readExactly(fd, body.data(), size_t(body.size())))
            return false;
        payload->append(body);
        if (last)
            return true;
    }
}

// The answer given for a request: a table, a failure, or nothing but DONE.
QByteArray TdsStandIn::answerFor(const Request& r) const
{
    const QStringList keys = r.rpc ? r.parameters : QStringList{r.text};
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const QString& key : keys) {
        const auto table = m_answers.constFind(key);
        const auto failure = m_failures.constFind(key);
        if (table != m_answers.cend() && failure != m_failures.cend())
            return table->wire + failureAnswer(*failure, r.rpc);
        if (table != m_answers.cend())
            return tableAnswer(*table, r.rpc);
        if (failure != m_failures.cend())
            return failureAnswer(*failure, r.rpc);
    }
    return done(0);
}

void TdsStandIn::keep(Request r)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests << std::move(r);
}

void TdsStandIn::serve(int fd)
{
    quint8 type = 0;
    QByteArray payload;
    while (readMessage(fd, &type, &payload)) {
        bool ok = true;
        switch (type) {
        case PreLogin:
            ok = reply(fd, preLoginAnswer());
            break;
        case Login7: {
            QList<Failure> refusal;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                refusal = m_loginRefusal;
            }
            if (!refusal.isEmpty()) {
                reply(fd, loginRefusal(refusal));
                return;
            }
            ok = reply(fd, loginAnswer());
            ++m_logins;
            break;
        }
        case SqlBatch:
        case Rpc: {
            Request r = type == Rpc ? rpcRequest(payload) : Request();
            if (type == SqlBatch)
                r.text = batchText(payload);
            const QByteArray answer = answerFor(r);
            keep(std::move(r));
            ok = cancelledWhileLate(fd) ? acknowledgeAttention(fd) : reply(fd, answer);
            break;
        }
        case Attention:
            ok = acknowledgeAttention(fd);
            break;
        default:   // nothing else to say
            ok = reply(fd, done(0));
            break;
        }
        if (!ok)
            return;
    }
}

// True when the client cancelled (sent ATTENTION) before the late answer was due.
bool TdsStandIn::cancelledWhileLate(int fd)
{
    for (int waited = 0; waited < m_lateMs && !m_stop; waited += 20) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        quint8 type = 0;
        QByteArray payload;
        return readMessage(fd, &type, &payload) && type == Attention;
    }
    return false;
}

bool TdsStandIn::acknowledgeAttention(int fd)
{
    ++m_attentions;
    return reply(fd, done(0x0020));
}
