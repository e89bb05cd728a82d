#ifndef ZOV_TESTS_KITCHEN_COCINA_PRUEBA_H_
#define ZOV_TESTS_KITCHEN_COCINA_PRUEBA_H_

#include <map>
#include <string>
#include <vector>

#include "data/lineas_mesa.h"
#include "data/sesion_venta.h"
#include "mainwindow/puerto_teclado.h"
#include "masterdata/maestros_prueba.h"
#include "platform/regional.h"
#include "station/grupos_plato.h"
#include "station/impresoras_lotes.h"
#include "station/mesa_prueba.h"
#include "station/puerto_prueba.h"
#include "tables/mesa_actual.h"

// n empty lines.
inline std::string Vacias(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += L();
  return s;
}
// The rule of asterisks between the courses of a page slip.
inline const std::string kAsteriscos(39, '*');

// A kitchen printer entry of this computer: place code, printer name and,
// for a mapped port, remote computer and virtual port ("-" for none).
inline LoteImpresora EntradaCocina(const std::string& codigo, const std::string& impresora,
                                   const std::string& remoto = "-",
                                   const std::string& puerto_virtual = "-") {
  LoteImpresora lote;
  lote.Codigo = codigo;
  lote.Impresora = impresora;
  lote.OrdenadorRemoto = remoto;
  lote.PuertoVirtual = puerto_virtual;
  return lote;
}

// Gives every zone the tariffs and the document kinds of its keys (1,
// tickets), which opening one of its tables reads.
inline void CompletaZonas(BaseMaestros& base) {
  base.Ejecuta(
      "UPDATE LugaresServicios SET Tarifa = '1', TarifaNocturna = '1', TarifaFinSemana = '1', "
      "TarifaFestivo = '1', F1 = '1', F8 = '1', F12 = '1'");
}

// Makes the table current as the sales screen does (cambiomesa), over the
// lines the line store holds for it and the header its DefMesas row gives;
// Connection1 is left released, as the station's cycle leaves it.
inline void AbreMesaCocina(BaseMaestros& base, const std::string& mesa) {
  cambiomesa(base.p(), mesa);
  base.ComoLaDejaLaEstacion();
}

// Table 12 "Mesa 12" of the station's zones (EstacionPrueba) on the sales
// screen once prepared: open in its zone, renamed `lugar`, with two diners
// and waiter 3, the courses "1" PRIMEROS and "2" SEGUNDOS, and made
// current through cambiomesa over the lines the store holds for it. The
// grid's slots do nothing, so opening a table never makes the main window
// (whose load writes the log and the message list). Lines are stored as
// the sales screen stores them (no price, 15/12/26 10:30, waiter 3) and the
// table opened again; the text typed for a free-text line, which the store
// does not keep, is written to its loaded line each time. Every call
// leaves the main connection released, as the station's cycle leaves it.
class Mesa12Cocina {
 public:
  explicit Mesa12Cocina(BaseMaestros& base) : base_(base) {
    PuertoTeclado& teclado = base_.p().Parte<PuertoTeclado>();
    teclado.Cargagrid.ReemplazaEnPrueba([] {});
    teclado.Colocacursor.ReemplazaEnPrueba([] {});
  }

  // The table's zone named `lugar`, the table open, and made current.
  void Prepara(const std::string& lugar) {
    base_.Ejecuta("UPDATE LugaresServicios SET Nombre = ? WHERE Codigo = '002'", {lugar});
    CompletaZonas(base_);
    base_.Ejecuta(
        "UPDATE DefMesas SET MesaAbierta = 1, Comensales = 2, Operador = '3', Impreso = 0 "
        "WHERE nMesa = 12");
    // Waiter 3 chosen at the screen: the table and its slips are his.
    base_.p().Parte<SesionVenta>().CamareroElegido("3");
    Abre();
    base_.p().Parte<GruposPlatoDatos>().GruposPlato = {{"1", "PRIMEROS", "0"},
                                                       {"2", "SEGUNDOS", "0"}};
  }

  // Makes the table current again over its stored lines.
  void Abre() {
    AbreMesaCocina(base_, "12");
    SesionVenta& s = base_.p().Parte<SesionVenta>();
    for (size_t i = 1; i < s.LineasMesa.size(); ++i) {
      const auto tactil = tactiles_.find(s.LineasMesa[i].Nlinea);
      if (tactil == tactiles_.end()) continue;
      // In memory only: the store keeps no touch description.
      s.LineasMesa.Cambia(i, [&](LineaPedido& l) { l.DescripcionTactil = tactil->second; });
    }
  }

  // Stores the lines for table 12, in order, and opens it again.
  void Agrega(const std::vector<DatosLineaMesa>& lineas) {
    for (const DatosLineaMesa& l : lineas) {
      ValoresLineaMesa v;
      v.Caja = "1";
      v.Cantidad = platform::CStr(l.cantidad);
      v.Codigo = l.codigo;
      v.Descripcion = l.descripcion;
      v.Fecha = "15/12/26";
      v.Grupo = l.grupo;
      v.Hora = "10:30:00";
      v.IvaArticulo = "0";
      v.LugarPreparacion = l.lugar;
      v.NMESA = "12";
      v.Operador = "3";
      v.Precio = "0";
      v.Punitario = "0";
      v.TipoArticulo = l.tipo;
      v.Cocina = l.enviada ? "-1" : "0";
      v.Calificador[0] = std::to_string(l.calificador1);
      v.Calificador[1] = std::to_string(l.calificador2);
      const std::string nlinea = InsertarLineaMesa(base_.p(), v);
      if (!l.tactil.empty() && l.tactil != l.descripcion) tactiles_[nlinea] = l.tactil;
    }
    Abre();
  }
  // Table 12 then holds only these lines.
  void Cambia(const std::vector<DatosLineaMesa>& lineas) {
    base_.Ejecuta("DELETE FROM mesas");
    tactiles_.clear();
    Agrega(lineas);
  }

 private:
  BaseMaestros& base_;
  // The typed texts of the free-text lines, by line number.
  std::map<std::string, std::string> tactiles_;
};

#endif  // ZOV_TESTS_KITCHEN_COCINA_PRUEBA_H_
