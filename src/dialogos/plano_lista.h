#ifndef ZOV_DIALOGOS_PLANO_LISTA_H_
#define ZOV_DIALOGOS_PLANO_LISTA_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/entorno_datos.h"
#include "dialogos/eleccion_tactil.h"
#include "platform/forms.h"

class Programa;

// The visible tables with their place, by place, code and number, as the
// list plan reads them on Connection1.
inline const ComandoAlmacenado kMesasPlano{
    "MesasPlano",
    "SELECT DefMesas.nMesa, DefMesas.Descripcion, DefMesas.MesaAbierta, DefMesas.Impreso, "
    "DefMesas.Lugar, LugaresServicios.Nombre FROM DefMesas INNER JOIN LugaresServicios ON "
    "DefMesas.Lugar = LugaresServicios.Codigo WHERE DefMesas.Visible <> 0 ORDER BY "
    "DefMesas.Lugar, DefMesas.Codigo, DefMesas.nMesa",
    1};

// The zones the plans show: those the station serves (EstadoEstacion::Text1;
// every zone while it is empty), and always the zone of the default table
// (MesaDefecto), which parking and the bar's round come back to, so the
// plan is a way back to it wherever its zone is served. Given a zone's
// name and place code, and the default table's place (LugarMesaDefecto).
bool ZonaEnPlano(Programa& p, const std::string& nombre, const std::string& lugar,
                 const std::string& lugar_defecto);

// The place code (DefMesas.Lugar) of the default table; "" without a
// default table or when its row cannot be read.
std::string LugarMesaDefecto(Programa& p);

// A table as the plans show it: its code, its text and its state.
struct MesaDePlano {
  std::string NMesa;
  std::string Descripcion;
  bool Abierta = false;
  bool Impresa = false;
};

// A zone of a plan: its name and its tables, of the plan's own kind.
template <class Mesa>
struct ZonaDePlano {
  std::string Nombre;
  std::vector<Mesa> Mesas;
};

// Reads a plan's tables (`comando`, rows ordered by place, with the place's
// Nombre and Lugar) into the zones the plans show (ZonaEnPlano), in the
// query's order: a zone for each run of rows of one place, named by its
// first row. `mesa(rs, zona)` adds the row's table to its zone, which has
// none yet at the zone's first row. Errors reach the caller.
template <class Mesa, class F>
std::vector<ZonaDePlano<Mesa>> LeeZonasPlano(Programa& p, const ComandoAlmacenado& comando,
                                             F mesa) {
  const std::string lugar_defecto = LugarMesaDefecto(p);
  std::vector<ZonaDePlano<Mesa>> zonas;
  std::string lugar;
  teclas_tactiles::LeeFilas(p, comando, {}, [&](platform::Recordset& rs) {
    const std::string nombre = rs["Nombre"].AsText();
    if (!ZonaEnPlano(p, nombre, rs["Lugar"].AsText(), lugar_defecto)) return;
    if (zonas.empty() || rs["Lugar"].AsText() != lugar) {
      lugar = rs["Lugar"].AsText();
      zonas.push_back({nombre, {}});
    }
    mesa(rs, zonas.back());
  });
  return zonas;
}

// The zone a plan shows first: the one, among the first `por_pagina`,
// that holds table `nmesa`; 0 when none does.
template <class Mesa>
int16_t ZonaDeMesa(const std::vector<ZonaDePlano<Mesa>>& zonas, const std::string& nmesa,
                   int16_t por_pagina) {
  int16_t inicial = 0;
  for (size_t z = 0; z < zonas.size() && z < static_cast<size_t>(por_pagina); ++z) {
    for (const Mesa& m : zonas[z].Mesas) {
      if (m.NMesa == nmesa) inicial = static_cast<int16_t>(z);
    }
  }
  return inicial;
}

// The row of zone keys on top of a plan: a key for each of the first zones,
// captioned with its name, the zone shown white, the others grey; keys past
// the last zone hidden.
template <class Mesa>
void MuestraTeclasZona(platform::ControlArray<platform::CommandButton>& teclas,
                       const std::vector<ZonaDePlano<Mesa>>& zonas, int16_t zona) {
  for (int16_t z = 0; z < teclas.Count(); ++z) {
    platform::CommandButton& tecla = teclas[z];
    const bool hay = static_cast<size_t>(z) < zonas.size();
    tecla.SetVisible(hay);
    if (!hay) continue;
    tecla.SetCaption(zonas[static_cast<size_t>(z)].Nombre);
    tecla.SetBackColor(z == zona ? 0xFFFFFF : 0xC0C0C0);
  }
}

// The table plan as a list: the tables of the zones it shows (ZonaEnPlano),
// read afresh from
// DefMesas at each load, one touch key per table, coloured by its state:
// free, open, or open with its bill printed. A row of zone keys on top
// (the first kZonasPorPagina zones) chooses the zone shown; the load shows the current table's zone
// (the first zone when the table is in none) and its first page, and marks the current table's key.
// Its exchange is the table plans' own (tables/plano_mesas.h): the load takes the current table's
// code from p.Nucleo().ValorIntroducido and sets Cancelado on, so a close by any other means than
// its keys chooses nothing; a table's key hands back its nMesa in ValorIntroducido with Cancelado
// off and closes; "Salir" closes with Cancelado on and ValorIntroducido as it was given. A failed
// read is written to the daily log as "FrmPlaningLista " and the error's description and leaves
// only "Salir", with "No se pueden leer las mesas" on LblAviso.
class FrmPlaningLista final : public platform::Form {
 public:
  static constexpr int16_t kZonasPorPagina = 8;
  static constexpr int16_t kMesasPorPagina = 20;
  // The keys' colours: free, open, printed, and the current table's text.
  static constexpr int32_t kColorLibre = 0x008000;
  static constexpr int32_t kColorAbierta = 0x0080FF;
  static constexpr int32_t kColorImpresa = 0xC00000;
  static constexpr int32_t kColorActual = 0x00FFFF;
  // A table's colour by its state: free, open, or open with its bill
  // printed.
  static constexpr int32_t ColorEstado(bool abierta, bool impresa) {
    if (!abierta) return kColorLibre;
    return impresa ? kColorImpresa : kColorAbierta;
  }

  explicit FrmPlaningLista(Programa& p);

  using MesaPlano = MesaDePlano;
  using ZonaPlano = ZonaDePlano<MesaPlano>;
  // The zones read at the load, in the query's order of their first table.
  const std::vector<ZonaPlano>& Zonas() const { return zonas_; }
  int16_t ZonaActual() const { return zona_; }

  platform::ControlArray<platform::CommandButton> BtZona{this, "BtZona", kZonasPorPagina};
  platform::ControlArray<platform::CommandButton> BtMesa{this, "BtMesa", kMesasPorPagina};
  // Previous and next page of the zone's tables.
  platform::CommandButton CmdAnterior{this, "CmdAnterior"};
  platform::CommandButton CmdSiguiente{this, "CmdSiguiente"};
  platform::CommandButton CmdSalir{this, "CmdSalir"};
  // What the colours mean.
  platform::Label LblLibre{this, "LblLibre"};
  platform::Label LblAbierta{this, "LblAbierta"};
  platform::Label LblImpresa{this, "LblImpresa"};
  platform::Label LblAviso{this, "LblAviso"};

 protected:
  void Form_Load() override;

 private:
  void LeeMesas();
  void MuestraZona(int16_t zona, int16_t pagina);
  void PulsaMesa(int16_t k);
  void Cancela();

  Programa& p_;
  std::vector<ZonaPlano> zonas_;
  std::string actual_;
  int16_t zona_ = 0;
  int16_t pagina_ = 0;
};

#endif  // ZOV_DIALOGOS_PLANO_LISTA_H_
