// One till of the two-till numbering test (numeracion_procesos_test.cc):
// a program of its own on the computer's clock, on the test's program
// folder and main database, that takes numbers of series A type T as fast
// as it can, each stored at once, and writes them one a line. Once
// connected it writes one byte to its standard output and waits for one on
// its standard input, so the test starts both tills at the same moment.
//   caja_numeracion <program folder> <own folder> <connection string> <till code> <count> <output>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "comun/programa_prueba.h"
#include "config/instalacion.h"
#include "core/instalacion.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "data/instalacion.h"
#include "data/lugar_pedidos.h"
#include "data/recupera_conexion.h"
#include "devices/instalacion.h"
#include "fiscal/instalacion.h"
#include "fiscal/numeracion_documentos.h"
#include "masterdata/instalacion.h"
#include "platform/clock.h"
#include "salesrules/instalacion.h"
#include "startup/instalacion.h"

namespace {

int Caja(char** argv) {
  const std::string carpeta_programa = argv[1];
  const std::string carpeta_propia = argv[2];
  std::filesystem::create_directories(carpeta_propia + "/unidades");
  Programa p(PlataformaPrueba(carpeta_propia, carpeta_programa, platform::NewSystemClock()));
  // The folders up to this one, in building order.
  for (auto instala : {InstalaNucleo, InstalaDatos, InstalaConfiguracion, InstalaMaestros,
                       InstalaReglasVenta, InstalaArranque, InstalaDispositivos, InstalaFiscal}) {
    instala(p);
  }
  p.Parte<AjustesPedidos>().CajaDefecto = argv[4];
  p.Nucleo().EsSqlServer = true;
  // A statement that fails for want of the database recovers the connection.
  p.Parte<RutasYNombreBase>().RutaServidor = "LOCAL";
  ConectarBaseDatos(p, argv[3]);
  std::ofstream salida(argv[6], std::ios::trunc);
  std::cout.put('1').flush();
  if (std::cin.get() == EOF) return 3;
  const int cuantos = std::atoi(argv[5]);
  for (int i = 0; i < cuantos; ++i) {
    const std::string numero = SiguienteNumeroDocumento(p, "A", "T");
    GrabaSiguienteCodigo(p, numero, "TA");
    salida << numero << "\n";
  }
  return salida ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "caja_numeracion: six arguments\n";
    return 2;
  }
  // What ends a till early is told on its standard error, which the test
  // shows.
  try {
    return Caja(argv);
  } catch (const FinPrograma& fin) {
    std::cerr << "caja_numeracion " << argv[4] << ": " << fin.motivo << "\n";
  } catch (const std::exception& e) {
    std::cerr << "caja_numeracion " << argv[4] << ": " << e.what() << "\n";
  }
  return 4;
}
