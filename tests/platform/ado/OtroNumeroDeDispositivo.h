#pragma once
// A seam of the test library for a disk mounted again under another device number, where the test cannot mount
// one (no root, or no right to mount): while it is on, every look this process takes at a file's identity (the
// system's stat family, whoever calls it: the program, the engine, Qt) sees the file's device number one higher
// than the disk gives it, as a station started after a remount would. A station that ran before, in a process of
// its own, saw the real one.
//
// It replaces the C library's functions of that family in the test program; include it in one source file only.

#include <atomic>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

class OtroNumeroDeDispositivo {
public:
    OtroNumeroDeDispositivo() { encendido().store(true); }
    ~OtroNumeroDeDispositivo() { encendido().store(false); }
    OtroNumeroDeDispositivo(const OtroNumeroDeDispositivo&) = delete;
    OtroNumeroDeDispositivo& operator=(const OtroNumeroDeDispositivo&) = delete;

    static std::atomic<bool>& encendido()
    {
        static std::atomic<bool> si{false};
        return si;
    }

    template <class Funcion>
    static Funcion real(const char* nombre)
    {
        return reinterpret_cast<Funcion>(::dlsym(RTLD_NEXT, nombre));
    }

    static int visto(int rc, struct stat* datos)
    {
        if (rc == 0 && encendido().load())
            datos->st_dev += 1;
        return rc;
    }
};

extern "C" {

int stat(const char* ruta, struct stat* datos) noexcept
{
    using F = int (*)(const char*, struct stat*);
    static const F f = OtroNumeroDeDispositivo::real<F>("stat");
    return OtroNumeroDeDispositivo::visto(f(ruta, datos), datos);
}

int stat64(const char* ruta, struct stat64* datos) noexcept
{
    using F = int (*)(const char*, struct stat64*);
    static const F f = OtroNumeroDeDispositivo::real<F>("stat64");
    return OtroNumeroDeDispositivo::visto(f(ruta, datos), reinterpret_cast<struct stat*>(datos));
}

int lstat(const char* ruta, struct stat* datos) noexcept
{
    using F = int (*)(const char*, struct stat*);
    static const F f = OtroNumeroDeDispositivo::real<F>("lstat");
    return OtroNumeroDeDispositivo::visto(f(ruta, datos), datos);
}

int lstat64(const char* ruta, struct stat64* datos) noexcept
{
    using F = int (*)(const char*, struct stat64*);
    static const F f = OtroNumeroDeDispositivo::real<F>("lstat64");
    return OtroNumeroDeDispositivo::visto(f(ruta, datos), reinterpret_cast<struct stat*>(datos));
}

int fstat(int fd, struct stat* datos) noexcept
{
    using F = int (*)(int, struct stat*);
    static const F f = OtroNumeroDeDispositivo::real<F>("fstat");
    return OtroNumeroDeDispositivo::visto(f(fd, datos), datos);
}

int fstat64(int fd, struct stat64* datos) noexcept
{
    using F = int (*)(int, struct stat64*);
    static const F f = OtroNumeroDeDispositivo::real<F>("fstat64");
    return OtroNumeroDeDispositivo::visto(f(fd, datos), reinterpret_cast<struct stat*>(datos));
}

int fstatat(int carpeta, const char* ruta, struct stat* datos, int flags) noexcept
{
    using F = int (*)(int, const char*, struct stat*, int);
    static const F f = OtroNumeroDeDispositivo::real<F>("fstatat");
    return OtroNumeroDeDispositivo::visto(f(carpeta, ruta, datos, flags), datos);
}

int fstatat64(int carpeta, const char* ruta, struct stat64* datos, int flags) noexcept
{
    using F = int (*)(int, const char*, struct stat64*, int);
    static const F f = OtroNumeroDeDispositivo::real<F>("fstatat64");
    return OtroNumeroDeDispositivo::visto(f(carpeta, ruta, datos, flags), reinterpret_cast<struct stat*>(datos));
}

int statx(int carpeta, const char* ruta, int flags, unsigned int mascara, struct statx* datos) noexcept
{
    using F = int (*)(int, const char*, int, unsigned int, struct statx*);
    static const F f = OtroNumeroDeDispositivo::real<F>("statx");
    const int rc = f(carpeta, ruta, flags, mascara, datos);
    if (rc == 0 && OtroNumeroDeDispositivo::encendido().load())
        datos->stx_dev_minor += 1;
    return rc;
}

} // extern "C"
