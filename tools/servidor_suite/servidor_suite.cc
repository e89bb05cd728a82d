// A stand-in for the suite's server program, for installations and tests
// without the real one: it notes how it was started and then runs until it
// is told to end, as a server does.
//
//   zovservidor [<argument>...]
//
// Appends one line to "arranques.txt" in the folder of its own executable:
// its process id, its working folder and each argument, separated by tabs.
// Then waits for a signal; SIGTERM ends it. Exit code 2 when the line
// cannot be written.

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  std::error_code ec;
  const std::filesystem::path programa = std::filesystem::read_symlink("/proc/self/exe", ec);
  char carpeta[PATH_MAX];
  if (ec || getcwd(carpeta, sizeof carpeta) == nullptr) return 2;
  std::string linea = std::to_string(getpid()) + "\t" + carpeta;
  for (int i = 1; i < argc; ++i) linea += std::string("\t") + argv[i];
  linea += "\n";
  const std::string fichero = (programa.parent_path() / "arranques.txt").string();
  std::FILE* f = std::fopen(fichero.c_str(), "a");
  if (f == nullptr) return 2;
  const bool escrito = std::fputs(linea.c_str(), f) >= 0;
  if (std::fclose(f) != 0 || !escrito) return 2;
  for (;;) pause();
}
