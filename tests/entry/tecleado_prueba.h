#ifndef ZOV_TESTS_ENTRY_TECLEADO_PRUEBA_H_
#define ZOV_TESTS_ENTRY_TECLEADO_PRUEBA_H_

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "config/horarios_tarifa.h"
#include "core/dialogos.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/sesion_venta.h"
#include "entry/entre_ciclos.h"
#include "platform/variant.h"

// An article of the catalogue, as a test inserts it.
struct ArticuloPrueba {
  std::string Codigo;
  std::string Descripcion = "Caña";
  std::string DescripcionTactil = "Caña T";
  // "" stores Null.
  std::string TipoArticulo = "N";
  std::string CodigoBarras;
  std::string CodigoFamilia = "01";
  // "" stores Null.
  std::string LugarPreparacion = "1";
  double Pvp1 = 2.5;
  double Pvp2 = 0;
  bool Vendible = true;
  bool PararCantidad = false;
  bool Calificador = false;
  double StockMax = 0;
  int Puntos = 3;
  double IvaArticulo = 10;
};

// The loaded main window over the installation's schema: table 12 of
// place 1 (tariff 1 for every day type and hour) made current through
// cambiomesa over its empty line store. The clock says 15/12/2026 10:30:00.
// The main connection is released, as the print station leaves it
// (entre_ciclos.h).
class TecleadoPrueba : public ::testing::Test {
 protected:
  TecleadoPrueba() {
    CreaInstalacionPrueba(prueba_);
    CreaMesaDoce(p(), "");
    // The window's load empties the current table: it comes first.
    Ventana();
    // Timetables without bands: every schedule gives tariff 1.
    p().Parte<HorariosTarifaMemoria>().ReDim();
    AbreMesaEntreCiclos(p(), "12");
  }

  Programa& p() { return prueba_.p(); }
  SesionVenta& Sesion() { return p().Parte<SesionVenta>(); }
  FrmVentasTactilSuper& Ventana() { return p().Parte<VentanaPrincipal>().Frm(); }
  platform::Recordset Sql(const std::string& sql,
                          const std::vector<platform::Variant>& valores = {}) {
    return SqlEntreCiclos(p(), sql, valores);
  }

  void Inserta(const ArticuloPrueba& a) {
    auto texto = [](const std::string& t) {
      return t.empty() ? platform::Variant::Null() : platform::Variant(t);
    };
    Sql("INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, TipoArticulo, "
        "CodigoBarras, CodigoFamilia, LugarPreparacion, PVP1, PVP2, Vendible, PararCantidad, "
        "Calificador, StockMax, Puntos, IVAarticulo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?)",
        {a.Codigo, a.Descripcion, a.DescripcionTactil, texto(a.TipoArticulo), texto(a.CodigoBarras),
         a.CodigoFamilia, texto(a.LugarPreparacion), a.Pvp1, a.Pvp2, a.Vendible, a.PararCantidad,
         a.Calificador ? 1 : 0, a.StockMax, a.Puntos, a.IvaArticulo});
  }
  // Table 12 without lines again, current as the sales screen makes it.
  void MesaVacia() { VaciaMesaEntreCiclos(p(), "12"); }
  // Table 12 becomes the waiter's table (its header names him, and he is
  // the one chosen at the screen) and is made current again.
  void MesaDelOperador(const std::string& operador) {
    Sql("UPDATE DefMesas SET Operador = ? WHERE nMesa = 12", {operador});
    Sesion().CamareroElegido(operador);
    AbreMesaEntreCiclos(p(), "12");
  }
  ArticuloPrueba Articulo(const std::string& codigo) {
    ArticuloPrueba a;
    a.Codigo = codigo;
    return a;
  }

  // Types the text into the code box key by key, as a user does.
  void Teclea(const std::string& texto) {
    for (char c : texto) Ventana().TxtCodigo.PressKey(static_cast<unsigned char>(c));
  }
  void Intro() { Ventana().TxtCodigo.PressKey(13); }
  void TecleaIntro(const std::string& codigo) {
    Teclea(codigo);
    Intro();
  }

  // The rows of the table's line store.
  platform::Recordset LineasGuardadas() {
    return Sql("SELECT * FROM mesas WHERE NMESA = 12 ORDER BY Nlinea");
  }
  int64_t NumeroLineas() { return LineasGuardadas().RecordCount(); }
  // The message list's last entry; "" when it is empty.
  std::string UltimoMensaje() {
    platform::ListBox& lista = Ventana().List1;
    return lista.ListCount() == 0 ? "" : lista.List(lista.ListCount() - 1);
  }
  // The daily log lines that begin with the text.
  std::vector<std::string> LogQueEmpieza(const std::string& inicio) {
    std::vector<std::string> lineas;
    for (const std::string& l : prueba_.Log()) {
      if (l.rfind(inicio, 0) == 0) lineas.push_back(l);
    }
    return lineas;
  }
  // A stand-in for the named dialog that does `hace` while it is open.
  void Dialogo(const std::string& nombre, std::function<void()> hace) {
    GuionDialogo(p(), nombre, std::move(hace));
  }

  ProgramaPrueba prueba_;
};

#endif  // ZOV_TESTS_ENTRY_TECLEADO_PRUEBA_H_
