#ifndef ZOV_COBRO_TRANSACCION_COBRO_H_
#define ZOV_COBRO_TRANSACCION_COBRO_H_

#include <functional>
#include <string>
#include <utility>
#include <vector>

class Programa;
struct DatosCobro;

// The recording of one collection: every document it numbers and writes
// (headers, lines, payment rows, counters) and the reset of its table are
// one transaction on Connection1, and what reaches outside the database
// (the devices' hand-overs, the prints, the fiscal declaration) waits for
// its commit. A rollback sends nothing and prints nothing, and leaves the
// table with its lines and every counter as they were; so a road stopped
// by any failure can simply be run again and records its sale once.
class TransaccionCobro {
 public:
  // Begins the transaction (TransaccionTicketBaiAbierta set); its error
  // reaches the caller and then nothing is open.
  explicit TransaccionCobro(Programa& p);
  // Not confirmed: rolled back (a failure of the rollback is logged), the
  // counter lock's holding forgotten and the effects dropped.
  ~TransaccionCobro();
  TransaccionCobro(const TransaccionCobro&) = delete;
  TransaccionCobro& operator=(const TransaccionCobro&) = delete;

  // An effect carried out after the commit, in the order given; the
  // second is handed the program as it runs, for a step that reaches the
  // program only through what it leaves for after the commit.
  void Despues(std::function<void()> efecto);
  void DespuesConPrograma(std::function<void(Programa&)> efecto);

  // A device's request that must be on the disk before the sale is
  // committed and handed over only after it (carpetas_dispositivos.h):
  // `prepara` runs in Confirma, inside the transaction, just before the
  // commit (one that raises leaves nothing recorded), and `deshace` takes
  // back what it prepared when the commit then does not come.
  void AntesDeConfirmar(std::function<void(Programa&)> prepara,
                        std::function<void(Programa&)> deshace);

  // The fiscal close of a recorded ticket or invoice: its chain row now,
  // inside the transaction (a refusal raises kApplicationDefined
  // "Documento <code> sin registro fiscal", or the reason why the fiscal
  // document cannot carry the sale's data, so the sale is not recorded),
  // and its declaration after the commit, before the effects queued after
  // this call. Other types are not declared.
  void CierreFiscal(const std::string& codigo);

  // Prepares what must be on the disk first (AntesDeConfirmar), then
  // commits. A failing preparation or commit is rolled back, what was
  // prepared taken back, and its error raised: nothing was recorded. Then
  // each effect runs; one that fails is logged as
  // "Tras el cobro " and its description, and the next runs. Last, a drawer
  // opening still owed (EntregaCajon) opens alone.
  void Confirma();

 private:
  Programa& p_;
  bool abierta_ = false;
  std::vector<std::function<void()>> efectos_;
  std::vector<std::pair<std::function<void(Programa&)>, std::function<void(Programa&)>>>
      preparaciones_;
};

// The table's reset inside the transaction: its header, in one statement,
// back to no document (Impreso 0, Norden "0", Comensales "1", the table's
// operator, MesaAbierta 0), no customer nor discount, closed now, and
// already as the closing after the commit leaves it (no order number, not
// modified, VAT not switched off), so that closing commits nothing. For a
// table whose store the caller found empty in the same transaction: no
// delete of its lines follows, which would find none. Errors reach the
// caller.
void ReseteaMesaCobrada(Programa& p, const DatosCobro& d, const std::string& mesa);

// The code stands among the open day's sales (VentasSinZeta). Errors reach
// the caller.
bool VentaGrabada(Programa& p, const std::string& codigo);

#endif  // ZOV_COBRO_TRANSACCION_COBRO_H_
