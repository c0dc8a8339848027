#pragma once
// Why the system refused a file or a folder, in the suite's Spanish: the operator reads it where the C library
// would give its English text ("File too large", "Permission denied").

#include <QString>

namespace suite {

// The reason of a system error number (errno); a number it does not know is named as such.
QString TextoDelSistema(int numero);

} // namespace suite
