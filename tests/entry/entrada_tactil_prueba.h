#ifndef ZOV_TESTS_ENTRY_ENTRADA_TACTIL_PRUEBA_H_
#define ZOV_TESTS_ENTRY_ENTRADA_TACTIL_PRUEBA_H_

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_locales.h"
#include "config/horarios_tarifa.h"
#include "core/dialogos.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/sesion_venta.h"
#include "entry/entre_ciclos.h"
#include "mainwindow/balanza.h"
#include "mainwindow/lectores_serie.h"
#include "masterdata/boton_articulo.h"
#include "platform/form.h"
#include "platform/screen.h"

// The sales screen over a test installation: table 12 of place 1 (waiter
// 4's, the waiter chosen at the screen) made current through cambiomesa
// over its empty line store, its
// place giving tariff 1 (Pvp1) all the time, the scale of model 0 with its
// label hidden, as on a till without one; the main connection released, as
// the print station leaves it (entre_ciclos.h).
class EntradaTactilPrueba {
 public:
  EntradaTactilPrueba() {
    CreaInstalacionPrueba(prueba_);
    CreaMesaDoce(p(), "4");
    p().Nucleo().HayConexion = true;
    // The window's load empties the current table: it comes first.
    frm();
    p().Parte<AjustesDispositivos>().BalanzaTipo = "0";
    p().Parte<HorariosTarifaMemoria>().ReDim();
    // The lines typed are waiter 4's only once 4 is chosen.
    sesion().CamareroElegido("4");
    AbreMesaEntreCiclos(p(), "12");
  }

  Programa& p() { return prueba_.p(); }
  ProgramaPrueba& prueba() { return prueba_; }
  FrmVentasTactilSuper& frm() { return p().Parte<VentanaPrincipal>().Frm(); }
  SesionVenta& sesion() { return p().Parte<SesionVenta>(); }
  Balanza& escala() { return *frm().Handler<Balanza>(); }
  platform::Recordset Sql(const std::string& sql) { return SqlEntreCiclos(p(), sql); }
  // Table 12 without lines again, current as the sales screen makes it.
  void MesaVacia() { VaciaMesaEntreCiclos(p(), "12"); }
  // Stores a plain line of table 12 (one of article 001 at no price), as
  // another till would have written it.
  void GuardaLinea(const std::string& descripcion) {
    SqlEntreCiclos(p(),
                   "INSERT INTO mesas (NMESA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, "
                   "GRupo, Lugarpreparacion, codigofamilia, Operador, impreso, cocina, puntos, "
                   "TipoArticulo, Ivaarticulo) VALUES ('12', '001', ?, 1, 0, 0, '0', '0', '01', "
                   "'4', 0, 0, 0, 'N', 10)",
                   {platform::Variant(descripcion)});
  }
  // Makes table 12 current through cambiomesa over the lines it stores.
  void AbreMesa() { AbreMesaEntreCiclos(p(), "12"); }

  // An ordinary article of family 01 with its ten prices from pvp1 up by
  // one each.
  static BotonArticulo Articulo(const std::string& codigo, const std::string& descripcion,
                                double pvp1, const std::string& tipo = "N") {
    BotonArticulo a;
    a.Codigo = codigo;
    a.Descripcion = descripcion;
    a.DescripcionTactil = descripcion.substr(0, 6);
    a.CodigoFamilia = "01";
    a.TipoArticulo = tipo;
    a.IvaArticulo = 10;
    a.Puntos = 2;
    double* pvp[] = {&a.Pvp1, &a.Pvp2, &a.Pvp3, &a.Pvp4, &a.Pvp5,
                     &a.Pvp6, &a.Pvp7, &a.Pvp8, &a.Pvp9, &a.Pvp10};
    for (int i = 0; i < 10; ++i) *pvp[i] = pvp1 == 0 ? 0 : pvp1 + i;
    return a;
  }

  // The article entered as a touched key enters it.
  void Entra(BotonArticulo& articulo) {
    p().Parte<ServiciosLectores>().VerificaCodigoTactil(articulo);
  }

  // The lines of table 12 in the store, in the order they were written.
  struct LineaGuardada {
    std::string descripcion;
    double cantidad = 0;
    double punitario = 0;
    double precio = 0;
  };
  std::vector<LineaGuardada> Guardadas() {
    std::vector<LineaGuardada> lineas;
    platform::Recordset rs =
        Sql("SELECT Descripcion, Cantidad, Punitario, Precio FROM mesas WHERE NMESA = '12' "
            "ORDER BY Nlinea");
    for (; !rs.Eof(); rs.MoveNext()) {
      lineas.push_back({rs["Descripcion"].AsText(), rs["Cantidad"].AsDouble(),
                        rs["Punitario"].AsDouble(), rs["Precio"].AsDouble()});
    }
    return lineas;
  }

  // A stand-in for the named dialog that runs `hace` each time it shows,
  // then closes.
  void Dialogo(const std::string& nombre, std::function<void()> hace) {
    GuionDialogo(p(), nombre, std::move(hace));
  }
  // How many times the named dialog was shown.
  int Mostrado(const std::string& nombre) {
    int veces = 0;
    for (const std::string& n : p().Pantalla().ModalShows()) veces += n == nombre ? 1 : 0;
    return veces;
  }
  // The message list of the window.
  std::vector<std::string> Mensajes() {
    std::vector<std::string> mensajes;
    platform::ListBox& lista = frm().List1;
    for (int32_t i = 0; i < lista.ListCount(); ++i) mensajes.push_back(lista.List(i));
    return mensajes;
  }

 private:
  ProgramaPrueba prueba_;
};

#endif  // ZOV_TESTS_ENTRY_ENTRADA_TACTIL_PRUEBA_H_
