#ifndef ZOV_TESTS_KITCHEN_ENVIO_PRUEBA_H_
#define ZOV_TESTS_KITCHEN_ENVIO_PRUEBA_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/msgbox.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/lineas_mesa.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "kitchen/cocina_prueba.h"
#include "masterdata/maestros_prueba.h"
#include "platform/regional.h"
#include "station/impresoras_lotes.h"

// Table 12 ("Mesa 12", TERRAZA, open with 2 diners by waiter 4) current on
// the installation's schema, with the orders table 999 and the default
// table 0 alike, the order counter "PD" at 41, this till "1", and the main
// window made. Tables are made current through cambiomesa over the lines the line
// store holds (Abre); each line added is stored and the table opened again.
// Kitchen printers go to ImpresorasLotes. The fixture and each line it adds
// leave the main connection as the station's cycle leaves it (released).
class EnvioPrueba : public BaseMaestros {
 public:
  EnvioPrueba() {
    Ejecuta(
        "INSERT INTO LugaresServicios (Codigo, Nombre, IvaIncluido) VALUES ('002', 'TERRAZA', 1)");
    CompletaZonas(*this);
    for (const char* mesa : {"12", "999", "0"}) {
      Ejecuta(
          "INSERT INTO DefMesas (nMesa, Codigo, Descripcion, Lugar, MesaAbierta, Comensales, "
          "Impreso, Operador) VALUES (?, ?, ?, '002', 1, 2, 0, '4')",
          {std::string(mesa), std::string(mesa), "Mesa " + std::string(mesa)});
    }
    Ejecuta("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('PD', '41')");
    p().Parte<AjustesPedidos>().CajaDefecto = "1";
    p().Parte<AjustesPedidos>().PedidosMesa = "999";
    // The window first, as in the program, loaded with no default table to
    // open; table 12 is made current after it.
    p().Parte<VentanaPrincipal>().Frm();
    p().Parte<AjustesVenta>().MesaDefecto = "0";
    p().Parte<ImpresorasLotes>().Lista.clear();
    // Waiter 4 chosen at the screen: the tables and their slips are his.
    p().Parte<SesionVenta>().CamareroElegido("4");
    Abre("12");
    Sentencias();
    // What a send tells the waiter on the screen is kept, and taken.
    p().Pantalla().user().Whenever("MsgBox", [this](platform::Form& f) {
      auto& caja = static_cast<FrmMsgBox&>(f);
      cajas.push_back(caja.LblPrompt.Caption());
      caja.CmdOK.Click();
    });
  }

  // The prompts of the message boxes shown, in order.
  std::vector<std::string> cajas;

  // Makes the table current as the sales screen does, over its stored
  // lines.
  void Abre(const std::string& mesa) { AbreMesaCocina(*this, mesa); }

  SesionVenta& s() { return p().Parte<SesionVenta>(); }

  // A line of the current table (one of 2,5), stored, and the table
  // opened again; its index in LineasMesa.
  size_t Linea(const std::string& codigo, const std::string& lugar, const std::string& tipo = "N",
               const std::string& descripcion = "", bool cocina = false) {
    GuardaLinea(s().MesaActual(), codigo, lugar, tipo, descripcion, cocina);
    Abre(s().MesaActual());
    return s().LineasMesa.size() - 1;
  }

  // The same line stored for the table `mesa`, which is left as it is.
  void GuardaLinea(const std::string& mesa, const std::string& codigo, const std::string& lugar,
                   const std::string& tipo = "N", const std::string& descripcion = "",
                   bool cocina = false) {
    ValoresLineaMesa v;
    v.Caja = "1";
    v.Cantidad = "1";
    v.Codigo = codigo;
    v.CodigoFamilia = "01";
    v.Descripcion = descripcion.empty() ? "Articulo " + codigo : descripcion;
    v.Fecha = "15/12/26";
    v.Grupo = "0";
    v.Hora = "10:30:00";
    v.IvaArticulo = "10";
    v.LugarPreparacion = lugar;
    v.NMESA = mesa;
    v.Operador = "4";
    v.Precio = "2,5";
    v.Punitario = "2,5";
    v.TipoArticulo = tipo;
    v.Cocina = cocina ? "-1" : "0";
    InsertarLineaMesa(p(), v);
  }

  // A kitchen printer of this computer, not mapped to a remote port.
  void Impresora(const std::string& lugar, const std::string& nombre) {
    p().Parte<ImpresorasLotes>().Lista.push_back(EntradaCocina(lugar, nombre));
  }

  // The Cocina flag of each stored line of the current table, in line
  // order ("1" sent, "0" not).
  std::vector<std::string> EnviadasEnBase() { return EnviadasEnBase(s().MesaActual()); }
  std::vector<std::string> EnviadasEnBase(const std::string& mesa) {
    std::vector<std::string> marcas;
    for (const auto& fila :
         Consulta("SELECT Cocina FROM mesas WHERE nmesa = '" + mesa + "' ORDER BY nlinea")) {
      marcas.push_back(fila[0] == "0" || fila[0] == "Null" || fila[0] == "False" ? "0" : "1");
    }
    return marcas;
  }
};

#endif  // ZOV_TESTS_KITCHEN_ENVIO_PRUEBA_H_
