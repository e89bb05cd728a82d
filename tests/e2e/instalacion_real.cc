#include "e2e/instalacion_real.h"

#include "comun/programa_prueba.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

InstalacionReal::Salida EjecutaPrograma(const std::vector<std::string>& argv, int segundos) {
  int tubo[2];
  if (pipe(tubo) != 0) throw std::runtime_error("pipe");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    dup2(tubo[1], 1);
    dup2(tubo[1], 2);
    close(tubo[0]);
    close(tubo[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(tubo[1]);
  fcntl(tubo[0], F_SETFL, O_NONBLOCK);
  InstalacionReal::Salida salida;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
  int estado = 0;
  bool terminado = false;
  char bufer[4096];
  while (!terminado) {
    ssize_t n;
    while ((n = read(tubo[0], bufer, sizeof bufer)) > 0) salida.texto.append(bufer, n);
    if (waitpid(pid, &estado, WNOHANG) == pid) {
      terminado = true;
    } else if (std::chrono::steady_clock::now() > limite) {
      kill(pid, SIGKILL);
      waitpid(pid, &estado, 0);
      close(tubo[0]);
      salida.texto += "\n[killed after " + std::to_string(segundos) + " s]";
      return salida;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ssize_t n;
  while ((n = read(tubo[0], bufer, sizeof bufer)) > 0) salida.texto.append(bufer, n);
  close(tubo[0]);
  if (WIFEXITED(estado)) salida.codigo = WEXITSTATUS(estado);
  return salida;
}

InstalacionReal::InstalacionReal() {
  char plantilla[] = "/tmp/zov_e2e_XXXXXX";
  if (mkdtemp(plantilla) == nullptr) throw std::runtime_error("mkdtemp");
  carpeta_ = plantilla;
  const Salida s = EjecutaPrograma(
      {std::string(ZOV_DIR_BIN) + "/zovprepara", "--db", ZOV_DIR_DB, "--carpeta", carpeta_}, 60);
  if (s.codigo != 0) throw std::runtime_error("zovprepara: " + s.texto);
}

InstalacionReal::~InstalacionReal() {
  std::error_code ignorado;
  fs::remove_all(carpeta_, ignorado);
}

InstalacionReal::Salida InstalacionReal::Ejecuta(const std::vector<std::string>& argumentos,
                                                 int segundos) {
  std::vector<std::string> argv = {std::string(ZOV_DIR_BIN) + "/zovedadoz", "--carpeta", carpeta_};
  argv.insert(argv.end(), argumentos.begin(), argumentos.end());
  return EjecutaPrograma(argv, segundos);
}

std::string InstalacionReal::Sql(const std::string& sql) {
  const Salida s =
      EjecutaPrograma({"sqlite3", "-cmd", std::string(".load ") + ZOV_DIR_BIN + "/zovcolacion",
                       carpeta_ + "/servidor/ZUPBASE.sqlite", sql},
                      30);
  if (s.codigo != 0) throw std::runtime_error("sqlite3: " + s.texto);
  return s.texto;
}

std::vector<std::string> InstalacionReal::Log() const {
  std::vector<fs::path> ficheros;
  for (const auto& e : fs::directory_iterator(carpeta_)) {
    if (e.path().filename().string().rfind("log_impresoras_", 0) == 0) ficheros.push_back(e.path());
  }
  std::sort(ficheros.begin(), ficheros.end());
  std::vector<std::string> lineas;
  for (const fs::path& f : ficheros) {
    for (std::string& l : LineasLog(LeerTodo(f.string()))) lineas.push_back(std::move(l));
  }
  return lineas;
}
