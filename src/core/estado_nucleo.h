#ifndef ZOV_CORE_ESTADO_NUCLEO_H_
#define ZOV_CORE_ESTADO_NUCLEO_H_

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The program-wide variables of the core services.
struct EstadoNucleo {
  // The last text that went through the daily log's repeat rule.
  std::string UltimoMensajeLog;
  // The computer name once it has been read.
  std::string NombreEquipo;

  // The message protocol.
  std::string TextoMensaje;
  int16_t TipoMensaje = 0;
  bool RespuestaMensaje = false;

  // The values through which the modal dialogs get a mode or a second input
  // and hand back what was typed and whether the user cancelled.
  std::string ValorIntroducido;
  bool Cancelado = false;
  std::string ParametroDialogo;
  // For the next code keypad only, read and cleared when it loads: it asks
  // a number (an hour, a quantity), so its digits are shown. A code's are
  // not.
  bool TecladoMuestraDigitos = false;

  // Per kind of code (the users' codes, each access key), the wrong codes
  // given one after another at any keypad of this till, and until when (the
  // clock's monotonic milliseconds) a keypad asking that kind takes no code
  // because of them: the till's own count, which slows it while the
  // restaurant's (core/clave.h) cannot be read, and, once one of them could
  // not be added to the restaurant's (fuera_de_cuenta), until a right code
  // at this till. And the restaurant's count as this till last read it with
  // its last wrong code ahead of this till's clock, and when (monotonic) it
  // first read it so.
  struct ErroresClave {
    int32_t seguidas = 0;
    int64_t esperan_hasta = 0;
    bool fuera_de_cuenta = false;
    int32_t vista_seguidas = 0;
    int64_t vista_ultima_ms = 0;
    int64_t vista_en = 0;
  };
  std::map<std::string, ErroresClave, std::less<>> ClavesErroneas;

  // The main database connection is up: false until the start-up has
  // connected it and while a lost-connection recovery runs; the main
  // window's timers work only while it is true.
  bool HayConexion = false;

  // The SQL dialect switch: the main database is a SQL Server database. The
  // amount formatting drops the thousands separator while it is on.
  bool EsSqlServer = false;

  // The operators chosen on the multiple-operator dialog, in code order;
  // the order-line roads add one line for each.
  struct OperadorElegido {
    std::string Codigo;
    std::string Nombre;
  };
  std::vector<OperadorElegido> OperadoresSeleccionados;

  // What the shop sizes-and-colours dialog hands back: from index 1, one
  // article code per chosen unit; index 0 stays empty.
  std::vector<std::string> ComponentesCombinado;
};

#endif  // ZOV_CORE_ESTADO_NUCLEO_H_
