#ifndef ZOV_COBRO_LINEAS_COBRADAS_H_
#define ZOV_COBRO_LINEAS_COBRADAS_H_

#include <stdexcept>
#include <string>
#include <vector>

#include "data/linea_pedido.h"

class Programa;
struct MesaEnCurso;

// A collection's claim on the lines it showed the waiter: the store is the
// truth, and the screen's copy of the table may be old (another till, a
// hand-held or a station's close order may have changed the table since).

// Raised when a line a collection showed is no longer on its table as
// shown; the sale's transaction then records nothing.
class MesaCambiada : public std::runtime_error {
 public:
  explicit MesaCambiada(const std::string& mesa);
  const std::string& Mesa() const { return mesa_; }

 private:
  std::string mesa_;
};

// Inside the sale's transaction: takes off the table's store exactly the
// lines shown (entry 0 unused), each found among the table's lines, read
// in one statement, with the article, quantity (to the thousandth) and
// amount (to the cent) it was shown with, then all deleted by their keys
// in one statement, the delete finding each. A line gone or changed raises
// MesaCambiada, after which the caller rolls back. Other errors reach the
// caller. Whether the table still holds a line (one added meanwhile by
// another terminal) once they are taken.
bool TomaLineasMostradas(Programa& p, const std::string& mesa,
                         const std::vector<LineaPedido>& mostradas);

// What the screen does after an order's sale MesaCambiada stopped: nothing
// was recorded; it says so on the panel's list and the daily log
// ("Mesa M cambiada en otro puesto: cobro no grabado, mesa cargada de
// nuevo") and loads the table again as the store holds it.
void RecargaMesaCambiada(Programa& p, const std::string& mesa);
// The same after the waiter's own collection: the daily log, the table
// loaded again, and then the text where the waiter looks, on the panel's
// list and in the message dialog (MuestraAviso), which waits for the
// waiter's accept.
void AvisaMesaCambiada(Programa& p, const std::string& mesa);
// The same for the table at work `m` of no screen: read again into `m`.
void RecargaMesaCambiada(Programa& p, MesaEnCurso& m, const std::string& mesa);

#endif  // ZOV_COBRO_LINEAS_COBRADAS_H_
