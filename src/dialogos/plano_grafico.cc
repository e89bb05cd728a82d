/*
 * Draws one zone of the restaurant's tables to scale as touch keys and returns the number of the
 * table pressed. The load reads all zones into zonas_ through LeeMesas, then MuestraZona draws one
 * of them and records it in zona_; the zone keys call MuestraZona again without a new read. Table
 * keys are a fixed pool in which key i stands for entry i of the drawn zone, and PulsaMesa depends
 * on that match. LblAviso is shared by the read failure and the notice of too many tables.
 */
#include "dialogos/plano_grafico.h"

#include <algorithm>
#include <string>

#include "core/disposicion_tactil.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "dialogos/plano_lista.h"
#include "platform/variant.h"
#include "station/estado_estacion.h"
#include "station/zonas_estacion.h"

namespace t = teclas_tactiles;

namespace {

using Lista = FrmPlaningLista;

constexpr char kRegistroGrafico[] = "FrmPlaningGrafico ";

constexpr int32_t kSueloGrafico = 0x606060;

constexpr int32_t kAltoZonaGrafico = 720;
constexpr int32_t kAnchoLeyendaGrafico = 1320;
// The grid of the tables without a place: a table's side and a gap.
constexpr int32_t kCeldaSinLugar = FrmPlaningGrafico::kLadoMesa + 2 * t::kHueco;
// Whole cells only: with a gap of 60, for instance, a cell would be 1020 and 11520 / 1020 would
// give 11 tables to a row.
constexpr int32_t kMesasPorFilaSinLugar = FrmPlaningGrafico::kAnchoPlano / kCeldaSinLugar;
constexpr int32_t kAnchoGrafico = 2 * t::kMargen + FrmPlaningGrafico::kAnchoPlano;
constexpr int32_t kTopPlanoGrafico = t::kMargen + kAltoZonaGrafico + t::kHueco;
constexpr int32_t kTopInferiorGrafico =
    kTopPlanoGrafico + FrmPlaningGrafico::kAltoPlano + t::kHueco;
constexpr int32_t kAltoGrafico =
    kTopInferiorGrafico + t::kAltoInferior + t::kMargen + t::kBarraTitulo;

bool BanderaGrafico(const platform::Variant& v) { return !v.IsNull() && v.AsBool(); }

// Reads a measure in whole units, with nada standing in for Null, zero and negatives. The fraction
// is cut before the test, so 850.7 gives 850 while 0.5 becomes 0 and gives nada.
int32_t Medida(const platform::Variant& v, int32_t nada) {
  if (v.IsNull()) return nada;
  const int32_t medida = static_cast<int32_t>(v.AsDouble());
  return medida > 0 ? medida : nada;
}

int32_t ColorGrafico(const FrmPlaningGrafico::MesaGrafica& m) {
  return Lista::ColorEstado(m.Abierta, m.Impresa);
}

}  // namespace

FrmPlaningGrafico::FrmPlaningGrafico(Programa& p)
    : platform::Form(p.Pantalla(), "FrmPlaningGrafico"), p_(p) {
  t::Formulario(*this, kAnchoGrafico, kAltoGrafico, "Mesas");
  // The zone keys and the gaps between them share the width of the plan; the division drops any
  // remainder, so the row never runs past the frame.
  const int32_t ancho_zona = (kAnchoPlano - (kZonasPorPagina - 1) * t::kHueco) / kZonasPorPagina;
  for (int16_t z = 0; z < kZonasPorPagina; ++z) {
    platform::CommandButton& zona = BtZona[z];
    zona.Move(t::kMargen + z * (ancho_zona + t::kHueco), t::kMargen, ancho_zona, kAltoZonaGrafico);
    t::Letra(zona, 10);
    zona.Click = [this, z] { MuestraZona(z); };
  }
  FramePlano.Move(t::kMargen, kTopPlanoGrafico, kAnchoPlano, kAltoPlano);
  FramePlano.SetBackColor(kSueloGrafico);
  for (int16_t k = 0; k < kMesasPorZona; ++k) {
    platform::CommandButton& mesa = BtMesa[k];
    // With the frame as container, the key's position counts from the frame's corner, which is why
    // MuestraZona adds no margin to the scaled coordinates. The place given here is provisional
    // until then.
    mesa.SetContainer(&FramePlano);
    mesa.Move(0, 0, kLadoMesa, kLadoMesa);
    t::Letra(mesa, 10);
    mesa.SetVisible(false);
    mesa.Click = [this, k] { PulsaMesa(k); };
  }
  CmdSalir.Move(kAnchoGrafico - t::kMargen - t::kAncho, kTopInferiorGrafico, t::kAncho,
                t::kAltoInferior);
  CmdSalir.SetCaption("Salir");
  t::Letra(CmdSalir, 14);
  CmdSalir.Click = [this] {
    p_.Nucleo().Cancelado = true;
    Unload();
  };
  const struct {
    platform::Label& etiqueta;
    const char* texto;
    int32_t color;
  } leyenda[] = {{LblLibre, "Libre", Lista::kColorLibre},
                 {LblAbierta, "Abierta", Lista::kColorAbierta},
                 {LblImpresa, "Impresa", Lista::kColorImpresa}};
  int32_t izquierda = t::kMargen;
  for (const auto& l : leyenda) {
    l.etiqueta.Move(izquierda, kTopInferiorGrafico + 180, kAnchoLeyendaGrafico,
                    t::kAltoInferior - 360);
    l.etiqueta.SetCaption(l.texto);
    l.etiqueta.SetBackColor(l.color);
    l.etiqueta.SetForeColor(t::kBlanco);
    t::Letra(l.etiqueta, 11);
    izquierda += kAnchoLeyendaGrafico + t::kHueco;
  }
  // Takes the room left between the legend and "Salir". It relies on izquierda having passed the
  // last legend label and on CmdSalir being placed already, since its Left() sets the width.
  LblAviso.Move(izquierda + t::kHueco, kTopInferiorGrafico + 180,
                CmdSalir.Left() - izquierda - 2 * t::kHueco, t::kAltoInferior - 360);
  t::Rotulo(LblAviso, 11);
}

void FrmPlaningGrafico::Form_Load() {
  RedondeaFormulario(*this, 25);
  EstadoNucleo& n = p_.Nucleo();
  actual_ = n.ValorIntroducido;
  n.Cancelado = true;
  zonas_.clear();
  LblAviso.SetCaption("");
  // On failure the zones are emptied, so the MuestraZona below hides the table keys and returns
  // before it touches LblAviso, and the message set here stays.
  if (!ConRegistro(p_, kRegistroGrafico, [this] { LeeMesas(); })) {
    zonas_.clear();
    LblAviso.SetCaption("No se pueden leer las mesas");
  }
  MuestraZona(ZonaDeMesa(zonas_, actual_, kZonasPorPagina));
}

void FrmPlaningGrafico::LeeMesas() {
  int32_t sin_lugar = 0;
  zonas_ = LeeZonasPlano<MesaGrafica>(
      p_, kMesasPlanoGrafico, [&](platform::Recordset& rs, ZonaGrafica& zona) {
        // An empty zone means this is its first table, so each zone's grid starts again at the
        // corner. The count depends on the rows arriving zone by zone, as the query's order by
        // Lugar gives them.
        if (zona.Mesas.empty()) sin_lugar = 0;
        MesaGrafica m;
        m.NMesa = rs["nMesa"].AsText();
        m.Descripcion = rs["Descripcion"].IsNull() ? "" : rs["Descripcion"].AsText();
        m.Abierta = BanderaGrafico(rs["MesaAbierta"]);
        m.Impresa = BanderaGrafico(rs["Impreso"]);
        m.Ancho = Medida(rs["Ancho"], kLadoMesa);
        m.Largo = Medida(rs["Largo"], kLadoMesa);
        // Only a table with both coordinates Null goes to the grid. With one of them Null the
        // other still counts: PosX Null and PosY 300 place it at 0, 300.
        if (rs["PosX"].IsNull() && rs["PosY"].IsNull()) {
          // A table never placed would lie under the others in the corner:
          // it takes the next cell of a grid, in reading order.
          m.X = (sin_lugar % kMesasPorFilaSinLugar) * kCeldaSinLugar;
          m.Y = (sin_lugar / kMesasPorFilaSinLugar) * kCeldaSinLugar;
          ++sin_lugar;
        } else {
          m.X = std::max(0, Medida(rs["PosX"], 0));
          m.Y = std::max(0, Medida(rs["PosY"], 0));
        }
        zona.Mesas.push_back(std::move(m));
      });
}

void FrmPlaningGrafico::MuestraZona(int16_t zona) {
  MuestraTeclasZona(BtZona, zonas_, zona);
  for (int16_t k = 0; k < kMesasPorZona; ++k) BtMesa[k].SetVisible(false);
  // With no such zone the keys stay hidden and zona_ keeps its value, which is why PulsaMesa
  // checks the range again.
  if (static_cast<size_t>(zona) >= zonas_.size()) return;
  zona_ = zona;
  const std::vector<MesaGrafica>& mesas = zonas_[static_cast<size_t>(zona)].Mesas;
  const size_t dibujadas = std::min(mesas.size(), static_cast<size_t>(kMesasPorZona));
  // The zone's extent decides the scale, so the room keeps its shape.
  int64_t derecha = 1, abajo = 1;
  // Only the tables that will be drawn count towards the extent. The sums are made in 64 bits so
  // that a large position plus a size cannot overflow, and the start at 1 keeps the divisions
  // below from dividing by zero.
  for (size_t i = 0; i < dibujadas; ++i) {
    derecha = std::max<int64_t>(derecha, int64_t{mesas[i].X} + mesas[i].Ancho);
    abajo = std::max<int64_t>(abajo, int64_t{mesas[i].Y} + mesas[i].Largo);
  }
  // One factor serves both axes, the smallest of the three. An extent of 14400 by 6000 gives 0.8
  // across and 1.16 down, so 0.8 is used: a table at X 13500, 900 wide, is drawn at 10800, 720
  // wide, and ends at 11520, the frame's edge.
  const double escala = std::min(
      {1.0, static_cast<double>(kAnchoPlano) / derecha, static_cast<double>(kAltoPlano) / abajo});
  auto a_escala = [escala](int32_t v) { return static_cast<int32_t>(v * escala); };
  for (size_t i = 0; i < dibujadas; ++i) {
    const MesaGrafica& m = mesas[i];
    platform::CommandButton& tecla = BtMesa[static_cast<int16_t>(i)];
    tecla.Move(a_escala(m.X), a_escala(m.Y), a_escala(m.Ancho), a_escala(m.Largo));
    tecla.SetCaption(m.Descripcion);
    tecla.SetBackColor(ColorGrafico(m));
    tecla.SetForeColor(m.NMesa == actual_ ? Lista::kColorActual : t::kBlanco);
    tecla.SetVisible(true);
  }
  // The notice is removed only when it is this one, recognised by its opening words, so moving to
  // a smaller zone does not wipe another message from the label.
  if (mesas.size() > dibujadas) {
    LblAviso.SetCaption("Solo caben " + std::to_string(kMesasPorZona) + " mesas");
  } else if (LblAviso.Caption().rfind("Solo caben", 0) == 0) {
    LblAviso.SetCaption("");
  }
}

void FrmPlaningGrafico::PulsaMesa(int16_t k) {
  if (static_cast<size_t>(zona_) >= zonas_.size()) return;
  const std::vector<MesaGrafica>& mesas = zonas_[static_cast<size_t>(zona_)].Mesas;
  const size_t e = static_cast<size_t>(k);
  // The key's index is the table's index in the zone, as MuestraZona assigned them.
  if (e >= mesas.size()) return;
  EstadoNucleo& n = p_.Nucleo();
  n.ValorIntroducido = mesas[e].NMesa;
  n.Cancelado = false;
  Unload();
}
