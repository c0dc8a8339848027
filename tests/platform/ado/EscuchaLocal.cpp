// The loopback listeners of the test servers (EscuchaLocal.h).

#include "EscuchaLocal.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>

// The port starts at 0 so that every failure path below leaves the caller with port 0 as well as
// -1.
int EscucharEnLocal(quint16* puerto)
{
    *puerto = 0;
    // Binding to port 0 lets the system choose a free port; getsockname then reads back which one
    // it gave.
    const int escucha = EnlazarEn(SOCK_STREAM, htonl(INADDR_LOOPBACK), 0);
    sockaddr_in direccion{};
    socklen_t largo = sizeof direccion;
    // A failure at any step closes the socket already made, so no descriptor is left open when -1
    // is returned.
    if (escucha < 0 || ::listen(escucha, 8) != 0
        || ::getsockname(escucha, reinterpret_cast<sockaddr*>(&direccion), &largo) != 0) {
        if (escucha >= 0)
            ::close(escucha);
        return -1;
    }
    *puerto = ntohs(direccion.sin_port);
    return escucha;
}

quint16 PuertoSinEscucha()
{
    quint16 puerto = 0;
    const int escucha = EscucharEnLocal(&puerto);
    // Closing frees the port again, so a connection to it is refused until some other socket binds
    // it.
    if (escucha >= 0)
        ::close(escucha);
    return puerto;
}

int EnlazarEn(int tipo, quint32 direccion, quint16 puerto)
{
    const int s = ::socket(AF_INET, tipo | SOCK_CLOEXEC, 0);
    if (s < 0)
        return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = direccion;
    a.sin_port = htons(puerto);
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

int EnlazarEnDireccionPropia(int tipo, quint16 puerto, quint32* direccion, QString* texto)
{
    std::random_device semilla;
    std::mt19937 azar(semilla());
    // Values 1 to 254 keep 0 and 255 out of each of the three lower bytes.
    std::uniform_int_distribution<quint32> byte(1, 254);
    for (int intento = 0; intento < 200; ++intento) {
        const quint32 elegida = (127u << 24) | (byte(azar) << 16) | (byte(azar) << 8) | byte(azar);
        const int s = EnlazarEn(tipo, htonl(elegida), puerto);
        // A failed bind means another socket already holds `puerto` on that address, so another
        // address is drawn, up to 200 times.
        if (s < 0)
            continue;
        *direccion = htonl(elegida);
        *texto = QStringLiteral("%1.%2.%3.%4")
                     .arg(elegida >> 24)
                     .arg((elegida >> 16) & 0xFF)
                     .arg((elegida >> 8) & 0xFF)
                     .arg(elegida & 0xFF);
        return s;
    }
    return -1;
}
