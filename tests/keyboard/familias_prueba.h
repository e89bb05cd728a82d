#ifndef ZOV_TESTS_KEYBOARD_FAMILIAS_PRUEBA_H_
#define ZOV_TESTS_KEYBOARD_FAMILIAS_PRUEBA_H_

#include <cstdint>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/familias.h"
#include "core/navegacion_familias.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "keyboard/mesa_guardada.h"
#include "keyboard/paginas_familias.h"
#include "mainwindow/puerto_mesas.h"
#include "mainwindow/puerto_teclado.h"
#include "mainwindow/teclas_ventana.h"
#include "station/estacion_prueba.h"

// The headless main window over an installation with the demo's tables,
// the families of the test in memory before the window loads (till 1 is
// this terminal's and the one whose families are shown), table 12 current.
class FamiliasPrueba : public EstacionPrueba {
 public:
  FamiliasPrueba() {
    p().Nucleo().HayConexion = true;
    CompletaCabecerasMesas(p());
    p().Parte<AjustesPedidos>().CajaDefecto = "1";
    p().Parte<AjustesVenta>().CajaFamilias = "1";
    puerto_mesas().CmdOperador.ReemplazaEnPrueba([this] { ++operadores; });
  }

  // A family of till 1 without picture, at the tables away from the bar,
  // red on yellow; its caption is its code in lower case.
  static DatosFamilia Familia(const std::string& codigo, const std::string& padre = "XX") {
    DatosFamilia f;
    f.Codigo = codigo;
    f.Descripcion = "FAMILIA " + codigo;
    f.DTactil = "f" + codigo;
    f.Dibujo = "SINFOTO";
    f.Color = "65535";
    f.ColorTexto = "255";
    f.ncaja = 1;
    f.Padre = padre;
    return f;
  }
  // `n` top-level families "T1" to "Tn".
  static std::vector<DatosFamilia> Raiz(int n) {
    std::vector<DatosFamilia> familias;
    for (int i = 1; i <= n; ++i) familias.push_back(Familia("T" + std::to_string(i)));
    return familias;
  }
  // `n` sub-families "S1" to "Sn" of `padre`.
  static std::vector<DatosFamilia> Hijas(const std::string& padre, int n) {
    std::vector<DatosFamilia> familias;
    for (int i = 1; i <= n; ++i) {
      familias.push_back(Familia(padre + "S" + std::to_string(i), padre));
    }
    return familias;
  }
  // FamiliasTactil as the start-up leaves it: the empty entry 0, then these.
  void Familias(const std::vector<DatosFamilia>& familias) {
    std::vector<DatosFamilia>& tactil = p().Parte<FamiliasMemoria>().FamiliasTactil;
    tactil.assign(1, DatosFamilia{});
    tactil.insert(tactil.end(), familias.begin(), familias.end());
  }

  // The window, loaded at the first call: its load shows the first page.
  FrmVentasTactilSuper& frm() {
    FrmVentasTactilSuper& f = p().Parte<VentanaPrincipal>().Frm();
    if (!mesa_puesta_) {
      mesa_puesta_ = true;
      Abre("12");
    }
    return f;
  }
  // Makes the table current as the sales screen does (cambiomesa); the
  // connection is left as the station leaves it.
  void Abre(const std::string& mesa) {
    AbreMesaGuardada(p(), mesa);
    ComoLaDejaLaEstacion();
  }
  SesionVenta& sesion() { return p().Parte<SesionVenta>(); }
  PuertoMesas& puerto_mesas() { return p().Parte<PuertoMesas>(); }
  PuertoTeclado& puerto_teclado() { return p().Parte<PuertoTeclado>(); }
  PaginasFamilias& paginas() { return p().Parte<PaginasFamilias>(); }
  LIFOStack& pila() { return p().Parte<PilaFamiliasParte>().PilaFamilias; }

  // The captions of the visible family keys as a person reads them, key 0
  // first: the key's own caption, or the caption line under it.
  std::vector<std::string> Teclas() {
    std::vector<std::string> teclas;
    for (int16_t k = 0; k < FrmVentasTactilSuper::kTeclasPagina; ++k) {
      if (!frm().BtFamilia[k].Visible()) continue;
      const std::string& propia = frm().BtFamilia[k].Caption();
      teclas.push_back(propia.empty() ? frm().LblTexto[k].Caption() : propia);
    }
    return teclas;
  }
  // The indices of the visible family keys.
  std::vector<int16_t> Visibles() {
    std::vector<int16_t> visibles;
    for (int16_t k = 0; k < FrmVentasTactilSuper::kTeclasPagina; ++k) {
      if (frm().BtFamilia[k].Visible()) visibles.push_back(k);
    }
    return visibles;
  }
  // PilaFamilias from the bottom up.
  std::vector<std::string> Pila() {
    std::vector<std::string> codigos;
    for (int32_t i = 1; i <= pila().Count(); ++i) {
      codigos.push_back(std::get<std::string>(pila().Item(i)));
    }
    return codigos;
  }
  // The operator key's sequence is in the keystroke buffer.
  void LlaveLeida() {
    p().Parte<AjustesDispositivos>().LlaveDallas = true;
    p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido = "12ytdg";
  }

  int operadores = 0;

 private:
  bool mesa_puesta_ = false;
};

#endif  // ZOV_TESTS_KEYBOARD_FAMILIAS_PRUEBA_H_
