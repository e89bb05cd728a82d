/*
 * Reads the open tables from the database, keeps those whose booked end has passed and shows them
 * as touch keys, a page at a time. Loading the form starts it all: LeeMesas fills mesas_ through
 * one filter per row, and MuestraPagina then lays the page in pagina_ over the fixed set of keys.
 * A pressed key is turned back into an index of mesas_ by the same page arithmetic, so both places
 * must agree. The choice leaves through the shared TextoMensaje, which is written before the form
 * closes.
 */
#include "dialogos/aviso_tiempo.h"

#include <string>
#include <vector>

#include "core/disposicion_tactil.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "data/dialecto_sql.h"
#include "platform/datetime.h"
#include "platform/variant.h"
#include "tables/tiempo_mesa.h"

namespace t = teclas_tactiles;

namespace {

using platform::DateTime;
using platform::Variant;

constexpr int16_t kPorFilaAviso = 2;

// The design background of a flashing dialog: red.
constexpr int32_t kFondoAviso = 255;

constexpr int32_t kMargenAviso = 240;
constexpr int32_t kAnchoMesaAviso = 3360;
constexpr int32_t kAltoMesaAviso = 960;
constexpr int32_t kAltoTituloAviso = 600;
constexpr int32_t kAnchoPaginaAviso = 1080;
constexpr int32_t kAnchoSeguirAviso = 2160;

constexpr int32_t kAnchoFormularioAviso =
    2 * kMargenAviso + kPorFilaAviso * kAnchoMesaAviso + (kPorFilaAviso - 1) * t::kHueco;
constexpr int32_t kTopMesasAviso = kMargenAviso + kAltoTituloAviso + t::kHueco;
// 8 keys at 2 a row make 4 rows. The division drops a remainder, so a page size that is no
// multiple of kPorFilaAviso would run its last row into the bottom keys.
constexpr int32_t kFilasMesasAviso = FrmAvisoTiempoMesas::kMesasPorPagina / kPorFilaAviso;
constexpr int32_t kTopInferiorAviso =
    kTopMesasAviso + kFilasMesasAviso * (kAltoMesaAviso + t::kHueco);
constexpr int32_t kAltoFormularioAviso =
    kTopInferiorAviso + t::kAltoInferior + kMargenAviso + t::kBarraTitulo;

constexpr char kRegistroAviso[] = "FrmAvisoTiempoMesas ";

// Minutes since midnight, so that two times can be compared without their dates: 21:30 gives 21 *
// 60 + 30 = 1290.
int32_t MinutoDelDiaAviso(const DateTime& t) { return t.Hour() * 60 + t.Minute(); }

}  // namespace

FrmAvisoTiempoMesas::FrmAvisoTiempoMesas(Programa& p)
    : platform::Form(p.Pantalla(), "FrmAvisoTiempoMesas"), p_(p) {
  Move(0, 0, kAnchoFormularioAviso, kAltoFormularioAviso);
  SetCaption("Tiempo de mesa");
  SetBackColor(kFondoAviso);
  LblTitulo.Move(kMargenAviso, kMargenAviso, kAnchoFormularioAviso - 2 * kMargenAviso,
                 kAltoTituloAviso);
  LblTitulo.SetCaption("Mesas con el tiempo cumplido");
  // The labels keep the warning's red while the form around them flashes:
  // white on the default grey could not be read.
  LblTitulo.SetBackColor(kFondoAviso);
  LblTitulo.SetForeColor(t::kBlanco);
  t::Letra(LblTitulo, 16);
  for (int16_t k = 0; k < kMesasPorPagina; ++k) {
    platform::CommandButton& mesa = BtMesa[k];
    // The remainder gives the column and the quotient the row: k = 5 falls in column 1, row 2,
    // both counted from 0.
    mesa.Move(kMargenAviso + (k % kPorFilaAviso) * (kAnchoMesaAviso + t::kHueco),
              kTopMesasAviso + (k / kPorFilaAviso) * (kAltoMesaAviso + t::kHueco), kAnchoMesaAviso,
              kAltoMesaAviso);
    mesa.SetBackColor(t::kTecla);
    mesa.SetForeColor(t::kBlanco);
    t::Letra(mesa, 12);
    mesa.Click = [this, k] { PulsaMesa(k); };
  }
  // Lies over the first row of table keys. The two never show together, as Form_Load makes this
  // label visible only when mesas_ is empty.
  LblAviso.Move(kMargenAviso, kTopMesasAviso, kAnchoFormularioAviso - 2 * kMargenAviso,
                kAltoMesaAviso);
  LblAviso.SetBackColor(kFondoAviso);
  LblAviso.SetForeColor(t::kBlanco);
  t::Letra(LblAviso, 14);
  // The installation has no pictures for the page keys; their captions
  // stand in.
  CmdAnterior.Move(kMargenAviso, kTopInferiorAviso, kAnchoPaginaAviso, t::kAltoInferior);
  CmdAnterior.SetCaption("<");
  CmdSiguiente.Move(kMargenAviso + kAnchoPaginaAviso + t::kHueco, kTopInferiorAviso,
                    kAnchoPaginaAviso, t::kAltoInferior);
  CmdSiguiente.SetCaption(">");
  CmdSeguir.Move(kAnchoFormularioAviso - kMargenAviso - kAnchoSeguirAviso, kTopInferiorAviso,
                 kAnchoSeguirAviso, t::kAltoInferior);
  CmdSeguir.SetCaption("Seguir");
  for (platform::CommandButton* tecla : {&CmdAnterior, &CmdSiguiente, &CmdSeguir}) {
    t::Letra(*tecla, 14);
  }
  CmdAnterior.Click = [this] { MuestraPagina(static_cast<int16_t>(pagina_ - 1)); };
  CmdSiguiente.Click = [this] { MuestraPagina(static_cast<int16_t>(pagina_ + 1)); };
  CmdSeguir.Click = [this] { Unload(); };
  Timer1.SetInterval(250);
  Timer1.Timer = [this] { ParpadeaFondo(*this, ContadorParpadeo); };
}

void FrmAvisoTiempoMesas::Form_Load() {
  RedondeaFormulario(*this, 25);
  ContadorParpadeo = 0;
  p_.Nucleo().TextoMensaje = "";
  mesas_.clear();
  LblAviso.SetCaption("");
  if (!ConRegistro(p_, kRegistroAviso, [this] { LeeMesas(); })) {
    // Set after a failed read too, so that the label's visibility and the paging below both see an
    // empty list.
    mesas_.clear();
    LblAviso.SetCaption("No se pueden leer las mesas");
  } else if (mesas_.empty()) {
    LblAviso.SetCaption("No hay mesas con el tiempo cumplido");
  }
  LblAviso.SetVisible(mesas_.empty());
  MuestraPagina(0);
}

void FrmAvisoTiempoMesas::LeeMesas() {
  DataEnvironment1& de = DE(p_);
  platform::Recordset& anterior = de.Rs(kMesasAvisoTiempo.Nombre);
  // The recordset is shared by name and stays open when an earlier read failed before its Close,
  // so it is closed before the command runs again.
  if (anterior.State() == 1) anterior.Close();
  de.Ejecuta(kMesasAvisoTiempo, {});
  platform::Recordset& rs = de.Rs(kMesasAvisoTiempo.Nombre);
  // Taken once, so that each row is judged against the same moment.
  const DateTime ahora = p_.Reloj().Now();
  std::vector<MesaAvisada> mesas;
  for (; !rs.Eof(); rs.MoveNext()) {
    // A row whose times cannot be read is left out, as the tick's check
    // leaves it out.
    ConRegistro(p_, kRegistroAviso, [&] {
      const Variant& fin = rs["HoraFin"];
      // Leaves only this row's lambda; the loop goes on with the next row.
      if (fin.IsNull() || fin.AsText() == "SinHora") return;
      const std::string texto_fin = FormatoHoraSql(p_, fin, "hh:mm");
      const DateTime hora = Variant(FormatoHoraSql(p_, rs["Hora"], "hh:mm")).AsDateTime();
      // A table with no opening date was opened the last time its opening
      // time passed.
      DateTime fecha = ahora.DateOnly();
      if (!rs["Fecha"].IsNull()) {
        fecha = rs["Fecha"].AsDateTime();
      } else if (MinutoDelDiaAviso(hora) > MinutoDelDiaAviso(ahora)) {
        // Opened at 23:30 (1410) and looked at by 00:15 (15): 1410 > 15, so the opening was
        // yesterday. Opened at 21:00 and looked at by 23:00, the date stays today's.
        fecha = fecha.AddDays(-1);
      }
      if (!TiempoCumplido(fecha, hora, Variant(texto_fin).AsDateTime(), ahora)) return;
      mesas.push_back({rs["nMesa"].AsText(), rs["Descripcion"].AsText(), texto_fin});
    });
  }
  rs.Close();
  // Handed over only once the whole read is done, so an error halfway never leaves a partial list.
  mesas_ = std::move(mesas);
}

void FrmAvisoTiempoMesas::MuestraPagina(int16_t pagina) {
  pagina_ = pagina;
  const size_t desde = static_cast<size_t>(pagina) * kMesasPorPagina;
  for (int16_t k = 0; k < kMesasPorPagina; ++k) {
    platform::CommandButton& tecla = BtMesa[k];
    const size_t e = desde + static_cast<size_t>(k);
    // Keys past the end of the list are hidden, and their old captions are left as they were.
    tecla.SetVisible(e < mesas_.size());
    if (e >= mesas_.size()) continue;
    tecla.SetCaption(mesas_[e].Descripcion + "\nFin " + mesas_[e].Fin);
  }
  CmdAnterior.SetVisible(pagina > 0);
  // With 9 tables, page 0 shows this key (0 + 8 < 9) and page 1 hides it (8 + 8 is not below 9).
  // Together with the line above, this keeps the page keys from leading outside the list.
  CmdSiguiente.SetVisible(desde + kMesasPorPagina < mesas_.size());
}

void FrmAvisoTiempoMesas::PulsaMesa(int16_t k) {
  const size_t e = static_cast<size_t>(pagina_) * kMesasPorPagina + static_cast<size_t>(k);
  // Guards the index below, whatever the key's state on screen.
  if (e >= mesas_.size()) return;
  p_.Nucleo().TextoMensaje = mesas_[e].NMesa;
  Unload();
}
