#ifndef ZOV_DIALOGOS_PLANO_GRAFICO_H_
#define ZOV_DIALOGOS_PLANO_GRAFICO_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/entorno_datos.h"
#include "dialogos/plano_lista.h"
#include "platform/forms.h"

class Programa;

// The visible tables with their place and where they stand in it, by
// place, code and number, as the graphic plan reads them on Connection1.
inline const ComandoAlmacenado kMesasPlanoGrafico{
    "MesasPlanoGrafico",
    "SELECT DefMesas.nMesa, DefMesas.Descripcion, DefMesas.MesaAbierta, DefMesas.Impreso, "
    "DefMesas.Lugar, DefMesas.PosX, DefMesas.PosY, DefMesas.Ancho, DefMesas.Largo, "
    "LugaresServicios.Nombre FROM DefMesas INNER JOIN LugaresServicios ON DefMesas.Lugar = "
    "LugaresServicios.Codigo WHERE DefMesas.Visible <> 0 ORDER BY DefMesas.Lugar, "
    "DefMesas.Codigo, DefMesas.nMesa",
    1};

// The graphic table plan: the tables of the zones the station serves
// (EstadoEstacion::Text1; every zone while it is empty), read afresh from
// DefMesas at each load, each drawn as a touch key inside FramePlano at its
// PosX and PosY with its Ancho and Largo (twips; a size of 0 or Null is
// kLadoMesa), the whole zone scaled down, never up, so that its tables fit
// the frame; a table with neither PosX nor PosY takes the next cell of a
// grid of kLadoMesa keys, in the order read. The keys are coloured by state
// as the list plan's (free, open, printed; the current table's text in
// FrmPlaningLista::kColorActual). A row of zone keys on top (the first
// kZonasPorPagina zones) chooses the zone drawn; the load draws the current
// table's zone (the first one when the table is in none). A zone with more
// than kMesasPorZona tables draws the first ones and says so on LblAviso.
// Its exchange is the table plans' own (tables/plano_mesas.h): the load
// takes the current table's code from p.Nucleo().ValorIntroducido and sets
// Cancelado on; a table's key hands back its nMesa in ValorIntroducido with
// Cancelado off and closes; "Salir" closes with Cancelado on and
// ValorIntroducido as it was given. A failed read is written to the daily
// log as "FrmPlaningGrafico " and the error's description and leaves only
// "Salir", with "No se pueden leer las mesas" on LblAviso.
class FrmPlaningGrafico final : public platform::Form {
 public:
  static constexpr int16_t kZonasPorPagina = 8;
  static constexpr int16_t kMesasPorZona = 60;
  static constexpr int32_t kLadoMesa = 900;
  // The inside of FramePlano, where the tables are drawn.
  static constexpr int32_t kAnchoPlano = 11520;
  static constexpr int32_t kAltoPlano = 6960;

  explicit FrmPlaningGrafico(Programa& p);

  // One table as the plan draws it: where it stands and its size.
  struct MesaGrafica : MesaDePlano {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Ancho = kLadoMesa;
    int32_t Largo = kLadoMesa;
  };
  using ZonaGrafica = ZonaDePlano<MesaGrafica>;
  const std::vector<ZonaGrafica>& Zonas() const { return zonas_; }
  int16_t ZonaActual() const { return zona_; }

  platform::ControlArray<platform::CommandButton> BtZona{this, "BtZona", kZonasPorPagina};
  platform::Frame FramePlano{this, "FramePlano"};
  platform::ControlArray<platform::CommandButton> BtMesa{this, "BtMesa", kMesasPorZona};
  platform::CommandButton CmdSalir{this, "CmdSalir"};
  platform::Label LblLibre{this, "LblLibre"};
  platform::Label LblAbierta{this, "LblAbierta"};
  platform::Label LblImpresa{this, "LblImpresa"};
  platform::Label LblAviso{this, "LblAviso"};

 protected:
  void Form_Load() override;

 private:
  void LeeMesas();
  void MuestraZona(int16_t zona);
  void PulsaMesa(int16_t k);

  Programa& p_;
  std::vector<ZonaGrafica> zonas_;
  std::string actual_;
  int16_t zona_ = 0;
};

#endif  // ZOV_DIALOGOS_PLANO_GRAFICO_H_
