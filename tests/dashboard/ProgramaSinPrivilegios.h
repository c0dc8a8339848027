#pragma once
// Runs a whole test program as the system's unprivileged user when it is started as root, for tests whose
// subject is a folder or a file that the program may not write: root writes any of them whatever their mode.
// At the very start of main, before Qt or any other thread exists, the program forks: the child becomes the
// unprivileged user (ProcesoHijo::SinPrivilegios), with a private folder of its own as its home and temporary
// folder, and runs the tests; the parent waits for it, removes that folder and ends as the child ended. Started
// by any other user, the program runs its tests itself.
//
//     int main(int argc, char** argv)
//     {
//         if (const std::optional<int> fin = ProgramaSinPrivilegios::Separar())
//             return *fin;
//         ...
//     }

#include "platform/ProcesoHijo.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class ProgramaSinPrivilegios {
public:
    // In the process that is to run the tests, nullopt; in the parent, once the child has ended, the status to
    // end with.
    static std::optional<int> Separar()
    {
        if (::geteuid() != 0)
            return std::nullopt;
        // In the system's temporary folder, which every user may pass through: TMPDIR may name one of root's own.
        std::string carpeta = "/tmp/conc-sin-privilegios-XXXXXX";
        if (!::mkdtemp(carpeta.data())) {
            std::perror("mkdtemp");
            return 1;
        }
        if (::chown(carpeta.c_str(), ProcesoHijo::kNadie, ProcesoHijo::kNadie) != 0) {
            std::perror("chown");
            std::filesystem::remove(carpeta);
            return 1;
        }
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t padre = ::getpid();
        const pid_t hijo = ::fork();
        if (hijo < 0) {
            std::perror("fork");
            std::filesystem::remove(carpeta);
            return 1;
        }
        if (hijo == 0) {
            ProcesoHijo::SinPrivilegios();
            // Changing the user clears the parent-death signal, so it is asked for afterwards: a test run that is
            // killed leaves no child behind.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != padre)
                ::_exit(1);
            const std::string ejecucion = carpeta + "/ejecucion";
            if (::mkdir(ejecucion.c_str(), 0700) != 0 || ::chdir(carpeta.c_str()) != 0)
                ::_exit(1);
            ::setenv("HOME", carpeta.c_str(), 1);
            ::setenv("TMPDIR", carpeta.c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", ejecucion.c_str(), 1);
            for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
                ::unsetenv(xdg);
            return std::nullopt;
        }
        int estado = 0;
        while (::waitpid(hijo, &estado, 0) < 0 && errno == EINTR) {
        }
        std::error_code ignorado;
        std::filesystem::remove_all(carpeta, ignorado);
        if (WIFEXITED(estado))
            return WEXITSTATUS(estado);
        std::fprintf(stderr, "The tests, run as the unprivileged user, were ended by signal %d\n", WTERMSIG(estado));
        return 128 + WTERMSIG(estado);
    }
};
