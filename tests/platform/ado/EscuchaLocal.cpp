// The loopback listener of the test servers (EscuchaLocal.h).

#include "EscuchaLocal.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

int EscucharEnLocal(quint16* puerto)
{
    *puerto = 0;
    const int escucha = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in direccion{};
    direccion.sin_family = AF_INET;
    direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof direccion;
    if (escucha < 0 || ::bind(escucha, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) != 0
        || ::listen(escucha, 8) != 0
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
    if (escucha >= 0)
        ::close(escucha);
    return puerto;
}
