#ifndef ZOV_DIALOGOS_PREGUNTA_SERIE_X_H_
#define ZOV_DIALOGOS_PREGUNTA_SERIE_X_H_

#include <cstdint>
#include <string>

#include "platform/forms.h"

class Programa;

// The series-X question of the pre-bill on the orders' printer, inside a
// series-X time band of this till. Its exchange is the pre-bill's
// (tables/preticket_pedidos.h, DatosPreticketPedidos): the load reads
// EsTicket, which chooses the document type first offered (ticket or
// invoice), and MiNserie, the place's series, named on the key that keeps
// it; it empties MiTipoDocumento and ValorIntroducido and sets Cancelado
// on, so a close by any other means than its keys asks for the ordinary
// numbering. The load also shows the number the chosen type's X counter
// gives next; it takes none. "Serie X" hands back the type letter ("T" or
// "F") in MiTipoDocumento and that number in ValorIntroducido, with
// Cancelado off; the key of the place's series closes with Cancelado on.
class FrmPreguntaSerieX final : public platform::Form {
 public:
  static constexpr int32_t kColorElegido = 0x00C0FF;
  static constexpr int32_t kColorOtro = 0xC0C0C0;

  explicit FrmPreguntaSerieX(Programa& p);

  platform::Label LblPregunta{this, "LblPregunta"};
  // The document type: the chosen key is kColorElegido.
  platform::CommandButton CmdTicket{this, "CmdTicket"};
  platform::CommandButton CmdFactura{this, "CmdFactura"};
  // "Número <n>" of the chosen type in series X; empty when the counter
  // cannot be read.
  platform::Label LblNumero{this, "LblNumero"};
  platform::CommandButton CmdSerieX{this, "CmdSerieX"};
  // "Serie <MiNserie>": the ordinary numbering.
  platform::CommandButton CmdSerieLugar{this, "CmdSerieLugar"};

  const std::string& TipoElegido() const { return tipo_; }

 protected:
  void Form_Load() override;

 private:
  void Elige(const std::string& tipo);
  void Acepta();
  void Cancela();

  Programa& p_;
  std::string tipo_;
  std::string numero_;
};

#endif  // ZOV_DIALOGOS_PREGUNTA_SERIE_X_H_
