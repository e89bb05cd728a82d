#ifndef ZOV_TESTS_KITCHEN_AVISOS_PRUEBA_H_
#define ZOV_TESTS_KITCHEN_AVISOS_PRUEBA_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/esquema_operaciones.h"
#include "keyboard/clic_linea.h"
#include "kitchen/cocina_prueba.h"
#include "masterdata/maestros_prueba.h"
#include "platform/datetime.h"
#include "platform/page_printer_recording.h"
#include "platform/variant.h"
#include "station/impresoras_lotes.h"

// A row's "impreso/estado/fechahora" (AvisosPrueba::EstadoFila) once a
// notice cancelled it now, and as the fixture stores it, shown the night
// before.
inline constexpr char kAnulada[] = "0/2/2026-12-15 10:30:00";
inline constexpr char kYaMostrada[] = "1/0/2026-12-14 21:00:00";

// The moment the tests' clock starts (ProgramaPrueba's default).
inline platform::DateTime AhoraAvisos() {
  return platform::DateTime::FromCivil(2026, 12, 15, 10, 30, 0);
}

// One line of table 12 as the line store holds it, sent to the kitchen.
struct LineaAvisos {
  int32_t Nlinea = 0;
  std::string Mesa = "12";
  std::string Codigo = "ENS";
  std::string Descripcion = "Ensalada";
  double Cantidad = 2;
  std::string Grupo = "1";
  std::string LugarPreparacion = "COCINA";
  bool Cocina = true;
  int Calificadores[5] = {1, 0, 0, 0, 0};
};

// One kitchen row of a line as the send queued it, already shown (order
// 340 of table 12, place COCINA, course 1, modifier "SIN SAL"). A Null
// Calificador is written as Null.
struct FilaAvisos {
  int32_t NMesa = 12;
  int32_t Nlinea = 0;
  double NumeroPedido = 340;
  std::string Codigo = "ENS";
  platform::Variant Grupo = "1";
  platform::Variant Calificadores[5] = {"SIN SAL", "", "", "", ""};
  int32_t TipoOrden = 0;
  std::string TipoArticulo = "N";
  bool ParaLlevar = false;
  std::string ArticulosPonerExtras = "";
};

// A kitchen printer entry: place code, printer name and, for a mapped
// port, remote computer and virtual port.
struct EntradaAvisos {
  std::string Codigo;
  std::string Impresora;
  std::string OrdenadorRemoto = "-";
  std::string PuertoVirtual = "-";
};

// Table 12 (order 340, "Mesa 12" of TERRAZA, open with 3 diners by waiter
// 4) made current on the sales screen through cambiomesa, and its line in
// the line editor, on the installation's schema (SQL Server by default),
// with the modifiers 1 "Sin sal", 2 "Poco hecho" and 3 "Con hielo". Table
// 15 holds order 340 too, as tables do when the order numbers are off or
// were reset. The fixture and each line or row it stores leave the main
// connection released, as the station's cycle leaves it.
class AvisosPrueba : public BaseMaestros {
 public:
  explicit AvisosPrueba(bool sql_server = true) : BaseMaestros(sql_server) {
    Ejecuta(
        "INSERT INTO LugaresServicios (Codigo, Nombre, IvaIncluido) VALUES ('002', 'TERRAZA', 1)");
    CompletaZonas(*this);
    for (int mesa : {12, 15}) {
      Ejecuta(
          "INSERT INTO DefMesas (nMesa, Codigo, Descripcion, Lugar, NPedido, MesaAbierta, "
          "Comensales, Impreso, Operador) VALUES (?, ?, ?, '002', '340', 1, 3, 0, '4')",
          {mesa, mesa, "Mesa " + std::to_string(mesa)});
      // On Access each table keeps its lines in a table of its own.
      CreaTablaLineasMesa(p(), std::to_string(mesa));
    }
    const std::vector<std::pair<int, const char*>> calificadores = {
        {1, "Sin sal"}, {2, "Poco hecho"}, {3, "Con hielo"}};
    for (const auto& [codigo, descripcion] : calificadores) {
      Ejecuta("INSERT INTO Calificadores (codigo, Descripcion) VALUES (?, ?)",
              {codigo, descripcion});
    }
    DatosModificarLinea& d = Editor();
    d.Mesa = "12";
    d.CamareroActual = "Ana";
    d.AuxDefinicionMesaActual = "Mesa 12";
    d.AuxLugarServicio = "TERRAZA";
    d.Codigo = "ENS";
    d.Producto = "Ensalada";
    d.Cantidad = "2";
    d.PVP = "9,5";
    d.AuxCocina = "COCINA";
    d.LineaOriginal.Grupo = "1";
    d.LineaOriginal.Calificador1 = 1;
    // The main window loads the kitchen printers of the database when it
    // is made: made first, so the entries each test sets stay; its load
    // leaves no table current, so table 12 is opened after it.
    p().Parte<VentanaPrincipal>().Frm();
    // Waiter 4 chosen at the screen: the tables and their slips are his.
    p().Parte<SesionVenta>().CamareroElegido("4");
    Abre();
    p().Parte<VentanaPrincipal>().Frm().List1.Clear();
    Entradas({});
    ComoLaDejaLaEstacion();
  }

  // Makes table 12 current as the sales screen does, over its stored
  // lines.
  void Abre() { AbreMesaCocina(*this, "12"); }

  DatosModificarLinea& Editor() { return p().Parte<DatosModificarLinea>(); }

  // Stores the line with its own number, and hands it to the editor when
  // it is the edited one.
  void Linea(const LineaAvisos& l) {
    Ejecuta(
        "INSERT INTO mesas (Nlinea, NMESA, CODIGO, DESCRIPCION, Cantidad, Precio, Punitario, "
        "GRupo, Lugarpreparacion, codigofamilia, cocina, impreso, Calificador1, Calificador2, "
        "Calificador3, Calificador4, Calificador5, TipoArticulo, Operador, IvaArticulo, Puntos, "
        "Fecha, Hora) VALUES "
        "(?, ?, ?, ?, ?, 9.5, 9.5, ?, ?, '01', ?, 0, ?, ?, ?, ?, ?, 'N', '4', 10, 0, ?, ?)",
        {l.Nlinea, l.Mesa, l.Codigo, l.Descripcion, l.Cantidad, l.Grupo, l.LugarPreparacion,
         l.Cocina, l.Calificadores[0], l.Calificadores[1], l.Calificadores[2], l.Calificadores[3],
         l.Calificadores[4], AhoraAvisos(), AhoraAvisos()});
    ComoLaDejaLaEstacion();
  }
  void Edita(int32_t nlinea) { Editor().CodigoInterno = std::to_string(nlinea); }

  // Queues the row, written a day before the test; returns its Id.
  int32_t Fila(const FilaAvisos& f) {
    Ejecuta(
        "INSERT INTO avisococina (NMesa, Nlinea, Descripcion, Cantidad, Grupo, "
        "LugarPreparacion, FechaHora, Calificador1, Calificador2, Calificador3, Calificador4, "
        "Calificador5, TipoArticulo, TIPOORDEN, NumeroPedido, Estado, Codigo, Impreso, "
        "ParaLlevar, ArticulosPonerExtras) VALUES "
        "(?, ?, 'Ensalada', 2, ?, 'COCINA', ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 1, ?, ?)",
        {f.NMesa, f.Nlinea, f.Grupo, platform::DateTime::FromCivil(2026, 12, 14, 21, 0, 0),
         f.Calificadores[0], f.Calificadores[1], f.Calificadores[2], f.Calificadores[3],
         f.Calificadores[4], f.TipoArticulo, f.TipoOrden, f.NumeroPedido, f.Codigo, f.ParaLlevar,
         f.ArticulosPonerExtras});
    const int32_t id = std::stoi(Consulta("select max(Id) from avisococina")[0][0]);
    ComoLaDejaLaEstacion();
    return id;
  }

  // "impreso/estado/fechahora" of a row: "1/0/..." until a notice touches
  // it; "sin fila" for none.
  std::string EstadoFila(int32_t id) {
    Filas f = Consulta("select impreso, estado, fechahora from avisococina where id = " +
                       std::to_string(id));
    if (f.empty()) return "sin fila";
    const std::string impreso = f[0][0] == "True" || f[0][0] == "1" ? "1" : "0";
    return impreso + "/" + f[0][1] + "/" + f[0][2];
  }
  int32_t CuentaFilas() { return std::stoi(Consulta("select count(*) from avisococina")[0][0]); }

  // The kitchen printers of this computer, in list order; none leaves the
  // list's one empty element.
  void Entradas(const std::vector<EntradaAvisos>& entradas) {
    auto& lista = p().Parte<ImpresorasLotes>().Lista;
    lista.clear();
    for (const EntradaAvisos& e : entradas) {
      lista.push_back(EntradaCocina(e.Codigo, e.Impresora, e.OrdenadorRemoto, e.PuertoVirtual));
    }
    if (lista.empty()) lista.emplace_back();
  }
  void Instala(const std::string& impresora) { prueba().grabacion().AddPrinter(impresora); }

  // The message-list entries that report a route's failure, as
  // "printer: description"; an entry that does not name table 12 shows as
  // "?" and the whole text.
  std::vector<std::string> Fallos() {
    std::vector<std::string> fallos;
    const std::string prefijo = "No se pudo imprimir en ";
    for (const std::string& m : Mensajes()) {
      if (m.rfind(prefijo, 0) != 0) continue;
      const size_t mesa = m.find(" la mesa 12: ");
      if (mesa == std::string::npos) {
        fallos.push_back("?" + m);
        continue;
      }
      fallos.push_back(m.substr(prefijo.size(), mesa - prefijo.size()) + ": " +
                       m.substr(mesa + std::string(" la mesa 12: ").size()));
    }
    return fallos;
  }
};

#endif  // ZOV_TESTS_KITCHEN_AVISOS_PRUEBA_H_
