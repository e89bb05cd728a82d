/*
 * Lets a person answer, in one typed line, what another program's dialog would have answered.
 * InstalaSuplentes gives the dialog host one factory per dialog name, and each factory builds a
 * FrmSuplente around a Suplente, whose two functions read the question from the program and write
 * the answer back. The form and its caller meet in the record p.Nucleo(): Cancelado is true from
 * loading on, and turns false only when entrega has taken the whole line. An unreadable line
 * travels as a platform::Error from the parser to Acepta, which shows it and keeps the form open.
 */
#include "app/suplentes.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "core/dialogos.h"
#include "core/programa.h"
#include "entry/combinados.h"
#include "entry/menus.h"
#include "keyboard/platos_menu.h"
#include "platform/error.h"
#include "platform/regional_numbers.h"

namespace {

// Move takes twips, so the layout below is written in pixels and converted here.
constexpr int32_t Px(int32_t pixeles) { return pixeles * platform::kTwipsPerPixel; }

// The items of an answer line, split at blanks and commas.
std::vector<std::string> Elementos(const std::string& linea) {
  std::string texto = linea;
  for (char& c : texto) {
    // Commas become blanks and the extraction below skips runs of blanks, so "12, 15" gives "12"
    // and "15", and an empty line gives no items.
    if (c == ',') c = ' ';
  }
  std::istringstream entrada(texto);
  std::vector<std::string> elementos;
  for (std::string e; entrada >> e;) elementos.push_back(e);
  return elementos;
}

// Names the offending item in the message, which Acepta puts in LblError.
[[noreturn]] void Ilegible(const std::string& elemento) {
  throw platform::Error(platform::kTypeMismatch, "No se entiende \"" + elemento + "\"");
}

// Each "course:code[:quantity]" item into its course's next slot.
void LeePlatos(HuecosMenu& huecos, const std::string& linea) {
  // Slots filled so far in each course; a course not seen yet starts at 0. With "1:23 2:40 1:25",
  // code 23 goes to course 1 slot 1, 40 to course 2 slot 1 and 25 to course 1 slot 2.
  std::map<int32_t, int32_t> usados;
  for (const std::string& e : Elementos(linea)) {
    std::vector<std::string> partes;
    std::istringstream trozos(e);
    for (std::string t; std::getline(trozos, t, ':');) partes.push_back(t);
    const bool con_cantidad = partes.size() == 3;
    // The size tests come first, so that partes[1] and partes[2] are read only when they exist.
    if (partes.size() < 2 || partes.size() > 3 || partes[1].empty() ||
        !platform::IsNumeric(partes[0]) || (con_cantidad && !platform::IsNumeric(partes[2]))) {
      Ilegible(e);
    }
    const double grupo = platform::CDbl(partes[0]);
    // The range is tested before the cast, so only a number that fits is converted; 1.5 is in
    // range but differs from its cast, 1, and is refused.
    if (grupo < 1 || grupo > HuecosMenu::kGrupos || grupo != static_cast<int32_t>(grupo)) {
      Ilegible(e);
    }
    const int32_t g = static_cast<int32_t>(grupo);
    // Tested before the increment below, so a slot number runs from 1 to kHuecos and no further.
    if (usados[g] >= HuecosMenu::kHuecos) Ilegible(e);
    LineaPedido& plato = huecos(g, ++usados[g]);
    plato.Codigo = partes[1];
    // "1:23" orders one of the dish, "1:23:2" two.
    plato.Cantidad = con_cantidad ? platform::CDbl(partes[2]) : 1;
    plato.Grupo = partes[0];
  }
}

}  // namespace

// Keeps a reference to the program, which must outlive the form, and takes over the Suplente.
FrmSuplente::FrmSuplente(Programa& p, const std::string& nombre, Suplente suplente)
    : platform::Form(p.Pantalla(), nombre), p_(p), suplente_(std::move(suplente)) {
  SetCaption(nombre);
  Move(Px(240), Px(200), Px(640), Px(260));
  LblPregunta.Move(Px(16), Px(16), Px(600), Px(48));
  LblFormato.Move(Px(16), Px(68), Px(600), Px(24));
  LblFormato.SetCaption(suplente_.formato);
  TxtRespuesta.Move(Px(16), Px(96), Px(600), Px(36));
  LblError.Move(Px(16), Px(136), Px(600), Px(24));
  LblError.SetForeColor(0x000000FF);
  CmdAceptar.Move(Px(328), Px(168), Px(140), Px(48));
  CmdAceptar.SetCaption("Aceptar");
  CmdCancelar.Move(Px(476), Px(168), Px(140), Px(48));
  CmdCancelar.SetCaption("Cancelar");
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &LblPregunta, &LblFormato, &TxtRespuesta, &LblError, &CmdAceptar, &CmdCancelar}) {
    c->SetFontName("Arial");
    c->SetFontSize(11);
  }
  CmdAceptar.Click = [this] { Acepta(); };
  CmdCancelar.Click = [this] {
    p_.Nucleo().Cancelado = true;
    Unload();
  };
}

// The question is built here and not in the constructor, so it shows the exchange record as it
// stands when the form loads.
void FrmSuplente::Form_Load() {
  LblPregunta.SetCaption(suplente_.pregunta(p_));
  LblError.SetCaption("");
  TxtRespuesta.SetText("");
  // Closed by other means, the dialog was not accepted.
  p_.Nucleo().Cancelado = true;
}

void FrmSuplente::Acepta() {
  try {
    // Cancelado changes only after this returns. On an Error the typed text stays in the box to be
    // corrected, and the dialog still counts as cancelled.
    suplente_.entrega(p_, TxtRespuesta.Text());
  } catch (const platform::Error& e) {
    LblError.SetCaption(e.what());
    return;
  }
  p_.Nucleo().Cancelado = false;
  Unload();
}

Suplente SuplenteCombinacion() {
  Suplente s;
  s.pregunta = [](Programa& p) {
    return "Componentes de " + p.Nucleo().TextoMensaje + " (" + p.Nucleo().ValorIntroducido +
           " unidades)";
  };
  s.formato = "Un código por unidad, separados por espacios";
  s.entrega = [](Programa& p, const std::string& linea) {
    // The empty string fills index 0, so the codes count from 1: "12 15" becomes {"", "12", "15"}.
    std::vector<std::string> codigos{""};
    for (const std::string& c : Elementos(linea)) codigos.push_back(c);
    p.Nucleo().ComponentesCombinado = std::move(codigos);
  };
  return s;
}

Suplente SuplenteMenu() {
  Suplente s;
  s.pregunta = [](Programa& p) {
    return "Platos de " + p.Nucleo().ParametroDialogo + " (" + p.Nucleo().TextoMensaje + " menús)";
  };
  s.formato = "grupo:código o grupo:código:cantidad, separados por espacios";
  s.entrega = [](Programa& p, const std::string& linea) {
    HuecosMenu& huecos = p.Parte<PlatosMenu>().MenuComponentes;
    // LeePlatos writes only the slots it needs, so dishes from an earlier answer would stay in the
    // others.
    huecos.Vacia();
    try {
      LeePlatos(huecos, linea);
    } catch (const platform::Error&) {
      // Items are written one by one, so those before the unreadable one are already in their
      // slots; they are wiped before the error goes on to the form.
      huecos.Vacia();
      throw;
    }
  };
  return s;
}

void InstalaSuplentes(Programa& p) {
  const std::pair<const char*, Suplente (*)()> suplentes[] = {
      {kDialogoCombinacion, &SuplenteCombinacion}, {kDialogoMenu, &SuplenteMenu}};
  for (const auto& [nombre, hace] : suplentes) {
    const std::string n = nombre;
    // The factory holds its own copy of the name and calls hace() for each form, so every form
    // gets a fresh Suplente.
    p.Parte<AnfitrionDialogos>().Sustituye(
        n, [n, hace](Programa& q) { return std::make_unique<FrmSuplente>(q, n, hace()); });
  }
}
