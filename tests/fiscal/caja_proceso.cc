/*
 * Runs one till as a process that takes numbers and stores them in step with its parent.
 * CajaNumeracion checks the argument count and turns a caught exception into exit code 4. Caja
 * builds the program, connects, reports ready, waits to be released and then loops over take and
 * store.
 */
#include "fiscal/caja_proceso.h"

#include <csignal>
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
#include "fiscal/instalacion.h"
#include "fiscal/numeracion_documentos.h"
#include "masterdata/instalacion.h"
#include "platform/clock.h"
#include "salesrules/instalacion.h"
#include "startup/instalacion.h"

namespace {

int Caja(char** argv, const std::string& codigo, const TomaNumero& toma) {
  const std::string carpeta_programa = argv[1];
  const std::string carpeta_propia = argv[2];
  std::filesystem::create_directories(carpeta_propia + "/unidades");
  Programa p(PlataformaPrueba(carpeta_propia, carpeta_programa, platform::NewSystemClock()));
  // The folders the numbering needs, in building order.
  for (auto instala : {InstalaNucleo, InstalaDatos, InstalaConfiguracion, InstalaMaestros,
                       InstalaReglasVenta, InstalaArranque, InstalaFiscal}) {
    instala(p);
  }
  p.Parte<AjustesPedidos>().CajaDefecto = argv[4];
  p.Parte<EstadoNumeracionDocumentos>().BloqueoCaducadoMs = std::atoll(argv[8]);
  p.Nucleo().EsSqlServer = true;
  // A statement that fails for want of the database recovers the connection.
  p.Parte<RutasYNombreBase>().RutaServidor = "LOCAL";
  ConectarBaseDatos(p, argv[3]);
  // Emptied before the ready byte, so no earlier content is left once the test hears from the
  // till.
  std::ofstream salida(argv[7], std::ios::trunc);
  std::cout.put('1').flush();
  if (std::cin.get() == EOF) return 3;
  const int cuantos = std::atoi(argv[5]);
  const int parada = std::atoi(argv[6]);
  for (int i = 1; i <= cuantos; ++i) {
    const std::string numero = toma(p);
    if (numero.empty()) {
      std::cerr << "no number: " << p.Nucleo().TextoMensaje << "\n";
      return 5;
    }
    // The number is taken but not yet stored here. Since i starts at 1, a stop of 0 never matches;
    // with 3, two numbers have been through the store before the pause.
    if (i == parada) std::raise(SIGSTOP);
    // A store that throws a standard exception does not end the till: the number is marked and the
    // loop goes on.
    try {
      GrabaSiguienteCodigo(p, numero, codigo);
      salida << numero << "\n";
    } catch (const std::exception&) {
      salida << "x" << numero << "\n";
    }
    salida.flush();
  }
  // A failed write leaves the stream in error, so one check at the end covers the loop.
  return salida ? 0 : 1;
}

}  // namespace

int CajaNumeracion(int argc, char** argv, const std::string& codigo, const TomaNumero& toma) {
  if (argc != 9) {
    std::cerr << argv[0] << ": eight arguments\n";
    return 2;
  }
  try {
    return Caja(argv, codigo, toma);
  } catch (const FinPrograma& fin) {
    std::cerr << argv[0] << " " << argv[4] << ": " << fin.motivo << "\n";
  } catch (const std::exception& e) {
    std::cerr << argv[0] << " " << argv[4] << ": " << e.what() << "\n";
  }
  return 4;
}
