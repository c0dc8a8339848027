// The system's reasons for refusing a file or a folder, as the operator reads them.

#include "TextoDelSistema.h"

#include <cerrno>

namespace suite {

// Maps an errno value to the operator's Spanish reason; numbers that read alike to the operator
// share one text, as EACCES and EPERM, EMFILE and ENFILE, and EBUSY and ETXTBSY do.
QString TextoDelSistema(int numero)
{
    switch (numero) {
    // ENOENT reads the same as revisarBase's own text for a base folder that is not there.
    case ENOENT: return QStringLiteral("no existe");
    case EACCES:
    case EPERM: return QStringLiteral("este usuario no tiene permiso");
    case EROFS: return QStringLiteral("el disco es de solo lectura");
    case ENOSPC: return QStringLiteral("no queda lugar en el disco");
    case EDQUOT: return QStringLiteral("este usuario llegó a su cuota de disco");
    case EFBIG: return QStringLiteral("el archivo llegó al tamaño máximo permitido");
    case EIO: return QStringLiteral("falló la lectura o la escritura del disco");
    case ENOTDIR: return QStringLiteral("una parte del camino no es una carpeta");
    case EISDIR: return QStringLiteral("es una carpeta");
    case EEXIST: return QStringLiteral("ya existe");
    case ENOTEMPTY: return QStringLiteral("la carpeta no está vacía");
    case ENAMETOOLONG: return QStringLiteral("el nombre es demasiado largo");
    case ELOOP: return QStringLiteral("los enlaces simbólicos del camino forman un círculo");
    case EMFILE:
    case ENFILE: return QStringLiteral("hay demasiados archivos abiertos");
    case ENOMEM: return QStringLiteral("no hay memoria suficiente");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("está en uso");
    case EXDEV: return QStringLiteral("está en otro disco");
    case EINVAL: return QStringLiteral("el sistema no acepta el pedido");
    // Any other number is named by its value, so a number the switch does not know still reaches
    // the operator.
    default: return QStringLiteral("error %1 del sistema").arg(numero);
    }
}

} // namespace suite
