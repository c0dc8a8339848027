// The SQL Server Browser stand-in (BuscadorDeInstancias.h). A client asks with one datagram: 0x04 and the
// instance's name (ended by a NUL); the service answers 0x05, the length of the text that follows (two bytes,
// little-endian), and "ServerName;...;InstanceName;...;IsClustered;No;Version;...;tcp;<port>;;".

#include "BuscadorDeInstancias.h"

#include "EscuchaLocal.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

BuscadorDeInstancias::BuscadorDeInstancias(const QString& instancia, quint16 puerto)
    : m_instancia(instancia), m_puerto(puerto)
{
    // Binds a UDP socket on the object's own loopback address; when that fails the socket stays
    // negative, no thread starts and escucha() reports false.
    m_socket = EnlazarEnDireccionPropia(SOCK_DGRAM, 1434, &m_direccion, &m_texto);
    if (m_socket < 0)
        return;
    m_hilo = std::thread([this] {
        while (!m_fin) {
            pollfd p{m_socket, POLLIN, 0};
            // The 50 ms timeout lets the loop see m_fin soon after the destructor sets it, because
            // recvfrom is reached only when a datagram waits.
            if (::poll(&p, 1, 50) <= 0)
                continue;
            char pregunta[512];
            sockaddr_in cliente{};
            socklen_t largo = sizeof cliente;
            const ssize_t leido = ::recvfrom(m_socket, pregunta, sizeof pregunta, 0,
                                             reinterpret_cast<sockaddr*>(&cliente), &largo);
            // A question needs the 0x04 byte and at least one more byte; anything shorter or
            // different gets no answer.
            if (leido < 2 || pregunta[0] != 0x04)
                continue;
            // qstrnlen stops at the NUL or at the datagram's end, so a name without its NUL still
            // reads only received bytes.
            const QString nombre = QString::fromLatin1(pregunta + 1, qstrnlen(pregunta + 1, size_t(leido - 1)));
            if (nombre.compare(m_instancia, Qt::CaseInsensitive) != 0)
                continue;
            // m_puerto is read at each answer, so a setPuerto made after construction shows in the
            // next reply.
            const QByteArray texto = QStringLiteral("ServerName;STANDIN;InstanceName;%1;IsClustered;No;Version;"
                                                    "10.50.1600.1;tcp;%2;;")
                                         .arg(m_instancia)
                                         .arg(m_puerto.load())
                                         .toLatin1();
            QByteArray respuesta;
            // The length goes low byte first: a 300-byte text gives 0x2C, then 0x01.
            respuesta.append(char(0x05)).append(char(texto.size() & 0xFF)).append(char(texto.size() >> 8)).append(texto);
            // Only an answer sent whole counts in respondidas().
            if (::sendto(m_socket, respuesta.constData(), size_t(respuesta.size()), 0,
                         reinterpret_cast<sockaddr*>(&cliente), largo)
                == respuesta.size())
                ++m_respondidas;
        }
    });
}

BuscadorDeInstancias::~BuscadorDeInstancias()
{
    // Set before the join so the loop exits within one poll timeout; the socket is closed only
    // once the thread no longer uses it.
    m_fin = true;
    if (m_hilo.joinable())
        m_hilo.join();
    if (m_socket >= 0)
        ::close(m_socket);
}
