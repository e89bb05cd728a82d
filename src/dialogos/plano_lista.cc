/*
 * Builds the touch list of tables, reads it at each load and hands the chosen table back through
 * the shared EstadoNucleo. Form_Load keeps the current table's code, fills zonas_ and calls
 * MuestraZona, the one place that paints the table keys and sets zona_ and pagina_. Zone and page
 * keys go back through MuestraZona with another zone or page. PulsaMesa turns a key's position
 * into a table with that same pair, so painting and choosing must share their arithmetic.
 * ZonaEnPlano and LugarMesaDefecto decide which zones get through while the rows are read.
 */
#include "dialogos/plano_lista.h"

#include <string>

#include "config/ajustes_locales.h"
#include "core/disposicion_tactil.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "platform/variant.h"
#include "station/estado_estacion.h"
#include "station/zonas_estacion.h"

namespace t = teclas_tactiles;

namespace {

constexpr int16_t kPorFilaLista = 5;

constexpr int32_t kAltoMesa = 1140;
constexpr int32_t kAltoZona = 720;
constexpr int32_t kAnchoPagina = 1080;
constexpr int32_t kAnchoLeyenda = 1320;

// Two margins, five keys and the four gaps between them; the zone keys are fitted into this same
// width.
constexpr int32_t kAnchoFormularioLista =
    2 * t::kMargen + kPorFilaLista * t::kAncho + (kPorFilaLista - 1) * t::kHueco;
constexpr int32_t kTopMesas = t::kMargen + kAltoZona + t::kHueco;
// 20 keys in rows of 5 give 4 rows. The division drops a remainder, so kMesasPorPagina has to stay
// a multiple of kPorFilaLista or a last short row would run into the bottom keys.
constexpr int32_t kFilasMesas = FrmPlaningLista::kMesasPorPagina / kPorFilaLista;
constexpr int32_t kTopInferior = kTopMesas + kFilasMesas * (kAltoMesa + t::kHueco);
constexpr int32_t kAltoFormularioLista =
    kTopInferior + t::kAltoInferior + t::kMargen + t::kBarraTitulo;

constexpr char kRegistro[] = "FrmPlaningLista ";

// A Null flag counts as false, so a table with a Null MesaAbierta shows as free.
bool Bandera(const platform::Variant& v) { return !v.IsNull() && v.AsBool(); }

// The printed flag counts only while the table is open: a closed table with Impresa still set
// reads "Libre", in step with ColorEstado.
const char* Estado(const FrmPlaningLista::MesaPlano& m) {
  if (!m.Abierta) return "Libre";
  return m.Impresa ? "Impresa" : "Abierta";
}

int32_t Color(const FrmPlaningLista::MesaPlano& m) {
  return FrmPlaningLista::ColorEstado(m.Abierta, m.Impresa);
}

}  // namespace

bool ZonaEnPlano(Programa& p, const std::string& nombre, const std::string& lugar,
                 const std::string& lugar_defecto) {
  const EstadoEstacion& estacion = p.Parte<EstadoEstacion>();
  if (estacion.Text1.empty() || ZonaEnLista(estacion, nombre)) return true;
  // Without the empty test, a row with an empty place code would match a missing default table.
  return !lugar_defecto.empty() && lugar == lugar_defecto;
}

std::string LugarMesaDefecto(Programa& p) {
  const std::string& mesa = p.Parte<AjustesVenta>().MesaDefecto;
  if (mesa.empty()) return "";
  std::string lugar;
  // lugar is filled only from a row that has a place, so a failed query, an unknown table and a
  // Null place all end as the empty text.
  IgnoraError([&] {
    platform::Recordset rs =
        DE(p).Connection1().Execute("SELECT Lugar FROM DefMesas WHERE nMesa = ?", {mesa});
    if (rs.State() == 1 && !rs.Eof() && !rs["Lugar"].IsNull()) lugar = rs["Lugar"].AsText();
  });
  return lugar;
}

FrmPlaningLista::FrmPlaningLista(Programa& p)
    : platform::Form(p.Pantalla(), "FrmPlaningLista"), p_(p) {
  t::Formulario(*this, kAnchoFormularioLista, kAltoFormularioLista, "Mesas");
  // What the margins and the seven gaps leave, shared among eight keys; the integer division can
  // leave a few twips unused at the right.
  const int32_t ancho_zona =
      (kAnchoFormularioLista - 2 * t::kMargen - (kZonasPorPagina - 1) * t::kHueco) /
      kZonasPorPagina;
  for (int16_t z = 0; z < kZonasPorPagina; ++z) {
    platform::CommandButton& zona = BtZona[z];
    zona.Move(t::kMargen + z * (ancho_zona + t::kHueco), t::kMargen, ancho_zona, kAltoZona);
    t::Letra(zona, 10);
    zona.Click = [this, z] { MuestraZona(z, 0); };
  }
  for (int16_t k = 0; k < kMesasPorPagina; ++k) {
    platform::CommandButton& mesa = BtMesa[k];
    // Keys run left to right, then down: key 7 goes to column 7 % 5 = 2 of row 7 / 5 = 1, both
    // counted from 0.
    mesa.Move(t::kMargen + (k % kPorFilaLista) * (t::kAncho + t::kHueco),
              kTopMesas + (k / kPorFilaLista) * (kAltoMesa + t::kHueco), t::kAncho, kAltoMesa);
    t::Letra(mesa, 12);
    mesa.SetForeColor(t::kBlanco);
    mesa.Click = [this, k] { PulsaMesa(k); };
  }
  // The installation has no pictures for the page keys; their captions
  // stand in.
  CmdAnterior.Move(t::kMargen, kTopInferior, kAnchoPagina, t::kAltoInferior);
  CmdAnterior.SetCaption("<");
  CmdSiguiente.Move(t::kMargen + kAnchoPagina + t::kHueco, kTopInferior, kAnchoPagina,
                    t::kAltoInferior);
  CmdSiguiente.SetCaption(">");
  CmdSalir.Move(kAnchoFormularioLista - t::kMargen - t::kAncho, kTopInferior, t::kAncho,
                t::kAltoInferior);
  CmdSalir.SetCaption("Salir");
  for (platform::CommandButton* tecla : {&CmdAnterior, &CmdSiguiente, &CmdSalir}) {
    t::Letra(*tecla, 14);
  }
  const struct {
    platform::Label& etiqueta;
    const char* texto;
    int32_t color;
  } leyenda[] = {{LblLibre, "Libre", kColorLibre},
                 {LblAbierta, "Abierta", kColorAbierta},
                 {LblImpresa, "Impresa", kColorImpresa}};
  int32_t izquierda = t::kMargen + 2 * (kAnchoPagina + t::kHueco) + t::kHueco;
  for (const auto& l : leyenda) {
    l.etiqueta.Move(izquierda, kTopInferior + 180, kAnchoLeyenda, t::kAltoInferior - 360);
    l.etiqueta.SetCaption(l.texto);
    l.etiqueta.SetBackColor(l.color);
    l.etiqueta.SetForeColor(t::kBlanco);
    t::Letra(l.etiqueta, 11);
    izquierda += kAnchoLeyenda + t::kHueco;
  }
  // Lies over the first row of table keys. The two are not seen together, as the notice shows only
  // after a failed read, when there are no zones and the table keys are hidden.
  LblAviso.Move(t::kMargen, kTopMesas, kAnchoFormularioLista - 2 * t::kMargen, kAltoMesa);
  t::Rotulo(LblAviso, 14);
  // The page keys step without a range check of their own; they rely on MuestraZona showing each
  // one only when the page it leads to exists.
  CmdAnterior.Click = [this] { MuestraZona(zona_, static_cast<int16_t>(pagina_ - 1)); };
  CmdSiguiente.Click = [this] { MuestraZona(zona_, static_cast<int16_t>(pagina_ + 1)); };
  CmdSalir.Click = [this] { Cancela(); };
}

void FrmPlaningLista::Form_Load() {
  RedondeaFormulario(*this, 25);
  EstadoNucleo& n = p_.Nucleo();
  // Kept before anything is painted, because MuestraZona compares each table with it to mark the
  // current one.
  actual_ = n.ValorIntroducido;
  n.Cancelado = true;
  zonas_.clear();
  LblAviso.SetCaption("");
  LblAviso.SetVisible(false);
  if (!ConRegistro(p_, kRegistro, [this] { LeeMesas(); })) {
    zonas_.clear();
    LblAviso.SetCaption("No se pueden leer las mesas");
    LblAviso.SetVisible(true);
  }
  // Only zones that have a key are searched, so the zone shown can be marked in the top row. With
  // no zones read, this call just hides the keys.
  MuestraZona(ZonaDeMesa(zonas_, actual_, kZonasPorPagina), 0);
  // The page holding the current table.
  if (!zonas_.empty()) {
    const std::vector<MesaPlano>& mesas = zonas_[static_cast<size_t>(zona_)].Mesas;
    // A table at position 45 is on page 45 / 20 = 2, counted from 0. If the table is not in this
    // zone, page 0 stays as painted above.
    for (size_t i = 0; i < mesas.size(); ++i) {
      if (mesas[i].NMesa == actual_) {
        MuestraZona(zona_, static_cast<int16_t>(i / kMesasPorPagina));
        break;
      }
    }
  }
}

void FrmPlaningLista::LeeMesas() {
  zonas_ = LeeZonasPlano<MesaPlano>(p_, kMesasPlano, [](platform::Recordset& rs, ZonaPlano& zona) {
    zona.Mesas.push_back({rs["nMesa"].AsText(), rs["Descripcion"].AsText(),
                          Bandera(rs["MesaAbierta"]), Bandera(rs["Impreso"])});
  });
}

// Hides the table and page keys first and then shows what the page fills, so nothing of an earlier
// page remains. A zone out of range returns before zona_ and pagina_ change; a negative one is
// caught too, since the cast makes it huge.
void FrmPlaningLista::MuestraZona(int16_t zona, int16_t pagina) {
  MuestraTeclasZona(BtZona, zonas_, zona);
  for (int16_t k = 0; k < kMesasPorPagina; ++k) BtMesa[k].SetVisible(false);
  CmdAnterior.SetVisible(false);
  CmdSiguiente.SetVisible(false);
  if (static_cast<size_t>(zona) >= zonas_.size()) return;
  zona_ = zona;
  pagina_ = pagina;
  const std::vector<MesaPlano>& mesas = zonas_[static_cast<size_t>(zona)].Mesas;
  // With 45 tables, page 2 starts at 40 and fills keys 0 to 4.
  const size_t desde = static_cast<size_t>(pagina) * kMesasPorPagina;
  for (int16_t k = 0; k < kMesasPorPagina && desde + static_cast<size_t>(k) < mesas.size(); ++k) {
    const MesaPlano& m = mesas[desde + static_cast<size_t>(k)];
    platform::CommandButton& tecla = BtMesa[k];
    tecla.SetCaption(m.Descripcion + "\n" + Estado(m));
    tecla.SetBackColor(Color(m));
    tecla.SetForeColor(m.NMesa == actual_ ? kColorActual : t::kBlanco);
    tecla.SetVisible(true);
  }
  CmdAnterior.SetVisible(pagina > 0);
  // Strictly less, so a full last page offers no empty one after it: with 40 tables, page 1 gives
  // 20 + 20 < 40, which is false.
  CmdSiguiente.SetVisible(desde + kMesasPorPagina < mesas.size());
}

void FrmPlaningLista::PulsaMesa(int16_t k) {
  if (static_cast<size_t>(zona_) >= zonas_.size()) return;
  const std::vector<MesaPlano>& mesas = zonas_[static_cast<size_t>(zona_)].Mesas;
  // The reverse of the painting: key 3 on page 2 is table 2 * 20 + 3 = 43.
  const size_t e = static_cast<size_t>(pagina_) * kMesasPorPagina + static_cast<size_t>(k);
  if (e >= mesas.size()) return;
  EstadoNucleo& n = p_.Nucleo();
  n.ValorIntroducido = mesas[e].NMesa;
  n.Cancelado = false;
  Unload();
}

void FrmPlaningLista::Cancela() {
  p_.Nucleo().Cancelado = true;
  Unload();
}
