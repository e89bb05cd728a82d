/*
 * Shows a cash recycler reply in a form and hands its result back through EstadoCajonAutomatico.
 * Form_Load resets the state and starts a timer whose tick runs Carga and then SumaNiveles, the
 * same two steps the buttons run by hand. Carga keeps the result in resultado_, SumaNiveles
 * publishes it in CajonXmlImporte, and guardado_ tells Form_Unload whether that happened.
 */
#include "devices/frm_xml.h"

#include <cstdint>
#include <string>

#include "core/disposicion_tactil.h"
#include "core/programa.h"
#include "devices/estado_dispositivos.h"
#include "devices/respuesta_xml_cajon.h"

namespace t = teclas_tactiles;

namespace {

constexpr int32_t kAncho = 5760;
constexpr int32_t kAltoCaja = 360;
constexpr int32_t kAltoArbol = 3000;
constexpr int32_t kAltoTeclaXml = 600;
constexpr int32_t kTopArbol = t::kMargen + kAltoCaja + t::kMargen;
constexpr int32_t kTopTexto2 = kTopArbol + kAltoArbol + t::kMargen;
constexpr int32_t kTopTeclasXml = kTopTexto2 + kAltoCaja + t::kMargen;
constexpr int32_t kAltoFormaXml = kTopTeclasXml + kAltoTeclaXml + t::kMargen + t::kBarraTitulo;
constexpr int32_t kEsperaLecturaMs = 20;

void Letra(platform::Control& c, double tamano) {
  c.SetFontName("Arial");
  c.SetFontSize(tamano);
}

}  // namespace

FrmXml::FrmXml(Programa& p) : platform::Form(p.Pantalla(), kFrmXml), p_(p) {
  t::Formulario(*this, kAncho + 2 * t::kMargen, kAltoFormaXml, "Cajon Xml");
  Text1.Move(t::kMargen, t::kMargen, kAncho, kAltoCaja);
  Tree.Move(t::kMargen, kTopArbol, kAncho, kAltoArbol);
  Text2.Move(t::kMargen, kTopTexto2, kAncho, kAltoCaja);
  for (platform::Control* c :
       {static_cast<platform::Control*>(&Text1), static_cast<platform::Control*>(&Tree),
        static_cast<platform::Control*>(&Text2)}) {
    Letra(*c, 9);
  }
  // The two keys and the margin between them together span kAncho, the width of the boxes above.
  const int32_t ancho_tecla = (kAncho - t::kMargen) / 2;
  Command1.Move(t::kMargen, kTopTeclasXml, ancho_tecla, kAltoTeclaXml);
  Command1.SetCaption("Niveles");
  Command2.Move(2 * t::kMargen + ancho_tecla, kTopTeclasXml, ancho_tecla, kAltoTeclaXml);
  Command2.SetCaption("Suma niveles");
  for (platform::CommandButton* b : {&Command1, &Command2}) Letra(*b, 10);
  Timer1.SetEnabled(false);
  Timer1.Timer = [this] {
    // The timer is stopped before the reading starts, so one load gives one tick and the result is
    // not stored twice.
    Timer1.SetInterval(0);
    Timer1.SetEnabled(false);
    const std::string consulta = p_.Parte<EstadoCajonAutomatico>().CajonXmlConsulta;
    Carga(consulta);
    SumaNiveles();
  };
  Command1.Click = [this] { Carga("NIVELES"); };
  Command2.Click = [this] { SumaNiveles(); };
}

void FrmXml::Form_Load() {
  p_.Parte<EstadoCajonAutomatico>().CajonXmlImporte = 0;
  resultado_ = 0;
  guardado_ = false;
  Text1.SetText("");
  Text2.SetText("");
  Tree.Clear();
  Timer1.SetInterval(kEsperaLecturaMs);
  Timer1.SetEnabled(true);
}

void FrmXml::Carga(const std::string& consulta) {
  const std::string fichero = p_.Parte<EstadoCajonAutomatico>().CajonXmlFichero;
  Text1.SetText(fichero);
  Tree.Clear();
  LecturaXmlCajon lectura;
  resultado_ = LeeRespuestaXmlCajon(p_, fichero, consulta, &lectura);
  // The indent in blanks that no page collapses.
  for (const std::string& nodo : lectura.nodos) {
    const size_t texto = nodo.find_first_not_of(' ');
    std::string linea;
    // Appended as text because this blank takes more than one byte in UTF-8; a node with two
    // leading spaces gets two of them.
    for (size_t i = 0; i < texto; ++i) linea += "\u00a0";
    Tree.AddItem(linea + nodo.substr(texto));
  }
  Text2.SetText(lectura.texto);
}

void FrmXml::Form_Unload(int16_t& Cancel) {
  // Replaces the 0 set by Form_Load, so a close without a result differs from a reply that amounts
  // to 0.
  if (!guardado_) p_.Parte<EstadoCajonAutomatico>().CajonXmlImporte = -1;
  platform::Form::Form_Unload(Cancel);
}

void FrmXml::SumaNiveles() {
  // Result and flag are set before Unload, since Form_Unload would otherwise write -1 over the
  // result.
  p_.Parte<EstadoCajonAutomatico>().CajonXmlImporte = resultado_;
  guardado_ = true;
  Unload();
}
