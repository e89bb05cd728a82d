#ifndef ZOV_TESTS_STARTUP_INICIO_ARRANQUE_PRUEBA_H_
#define ZOV_TESTS_STARTUP_INICIO_ARRANQUE_PRUEBA_H_

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/horarios_tarifa.h"
#include "config/inicio_prueba.h"
#include "core/ajustes_instalacion.h"
#include "core/clave.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/credenciales.h"
#include "data/frm_inicio.h"
#include "data/servicios_inicio.h"
#include "masterdata/progreso_carga.h"
#include "platform/forms.h"
#include "startup/apagar.h"
#include "startup/inicio.h"
#include "startup/inicio_acceso.h"

// The start form's progress, noting in order every status text and bar
// value the loader shows through it ("estado <text>", "barra <value>",
// "max <value>") before it shows them on the form.
class ProgresoInicioGrabado final : public platform::FormHandler, public ProgresoCarga {
 public:
  ProgresoInicioGrabado(frmInicio& frm, std::vector<std::string>& notas)
      : formulario_(frm), notas_(notas) {}

  void MuestraEstado(const std::string& texto) override {
    formulario_.MuestraEstado(texto);
    notas_.push_back("estado " + texto);
  }
  int32_t Max() const override { return formulario_.Max(); }
  void SetMax(int32_t valor) override {
    formulario_.SetMax(valor);
    notas_.push_back("max " + std::to_string(valor));
  }
  int32_t Value() const override { return formulario_.Value(); }
  void SetValue(int32_t valor) override {
    formulario_.SetValue(valor);
    notas_.push_back("barra " + std::to_string(valor));
  }

 private:
  ProgresoInicio formulario_;
  std::vector<std::string>& notas_;
};

// The whole start of the program (ArrancaPrograma) on an installation of
// InicioPrueba, with the start form's loader noting its progress, and the scripted
// answers of the dialogs the start form opens.
class InicioCompleto {
 public:
  // Without horarios the tariff timetable is left empty, which costs the
  // fixture time and the start one line in the daily log.
  explicit InicioCompleto(const std::vector<InicioPrueba::Fila>& filas = {}, bool con_base = true,
                          bool horarios = true)
      : inicio_(filas, con_base) {
    // A whole tariff timetable, as an installation has it.
    if (con_base && horarios) inicio_.LlenaHorarios(kFilasHorarios);
    // Attached before the start-up's own progress, so the loader shows
    // its progress through this one.
    auto& acopladores = p().Parte<FormularioInicio>().acopladores;
    acopladores.insert(acopladores.begin(), [this](Programa&, frmInicio& frm) {
      frm.Attach(std::make_unique<ProgresoInicioGrabado>(frm, notas_));
    });
    // A dialog the test did not expect fails it and is closed, so the test
    // cannot wait for ever on it.
    for (const char* dialogo : {"FrmMensaje", "FrmClave", "FrmSalir", "FrmApagar", "Form1"}) {
      p().Pantalla().user().Whenever(dialogo, [](platform::Form& f) {
        ADD_FAILURE() << "unexpected dialog " << f.Name();
        f.Unload();
      });
    }
  }
  InicioCompleto(const InicioCompleto&) = delete;
  InicioCompleto& operator=(const InicioCompleto&) = delete;

  Programa& p() { return inicio_.p(); }
  InicioPrueba& inicio() { return inicio_; }
  const std::vector<std::string>& notas() const { return notas_; }

  // Runs the start; the program's end, when it comes.
  std::optional<FinPrograma> Arranca() {
    try {
      ArrancaPrograma(p());
    } catch (const FinPrograma& fin) {
      return fin;
    }
    return std::nullopt;
  }

  // The start form; only once the start has made it.
  frmInicio& frm() { return p().Parte<FormularioInicio>().Frm(); }
  // The wrong codes its keypad counted.
  int16_t IntentosAcceso() { return frm().Handler<TecladoInicio>()->IntentosAcceso; }

  // The computer's start code.
  void PonClaveInicio(const std::string& codigo) {
    p().Ajustes().Save(kAplicacionAjustes, kSeccionInstalacion, "ClaveInicio", codigo);
  }

  // Users of the main database: their groups and codes.
  void CreaUsuarios(const std::vector<std::pair<std::string, std::string>>& usuarios) {
    for (const char* grupo : {"ADMINISTRADORES", "AVANZADOS", "FRANQUICIADOS", "OPERADORES"}) {
      inicio_.EnBase(std::string("INSERT INTO Grupos (Descripcion) VALUES ('") + grupo + "')");
    }
    for (const auto& [codigo, grupo] : usuarios) {
      inicio_.EnBase("INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('" + codigo + "', '" +
                     grupo + "')");
    }
  }

  std::vector<std::string> Lista() { return inicio_.Lista(); }
  std::vector<std::string> Log() { return inicio_.Log(); }
  bool VentanaPrincipalVisible() {
    VentanaPrincipal& v = p().Parte<VentanaPrincipal>();
    return v.Existe() && v.Frm().Visible();
  }

  // The next message dialog is answered yes or no.
  void Responde(bool si) {
    p().Pantalla().user().When("FrmMensaje", [si](platform::Form& f) {
      auto& m = dynamic_cast<FrmMensaje&>(f);
      (si ? m.Command1 : m.Command2).Click();
    });
  }
  // The next code dialog gets the code typed and accepted; "" cancels it.
  void Teclea(const std::string& codigo) {
    p().Pantalla().user().When("FrmClave", [codigo](platform::Form& f) {
      auto& c = dynamic_cast<FrmClave&>(f);
      if (codigo.empty()) {
        c.txtCantidad.PressKey(27);
        return;
      }
      c.txtCantidad.SetText(codigo);
      c.Aceptarr[0].Click();
    });
  }
  // The next shutdown form is closed before its sequence runs; its NoCopia
  // is noted in no_copia.
  void CierraApagado(std::optional<bool>& no_copia) {
    p().Pantalla().user().When("FrmApagar", [&no_copia](platform::Form& f) {
      no_copia = dynamic_cast<FrmApagar&>(f).NoCopia;
      f.Unload();
    });
  }

 private:
  InicioPrueba inicio_;
  std::vector<std::string> notas_;
};

#endif  // ZOV_TESTS_STARTUP_INICIO_ARRANQUE_PRUEBA_H_
