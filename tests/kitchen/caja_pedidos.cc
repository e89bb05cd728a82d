// A till of the order numbers' process tests (fiscal/caja_proceso.h): it
// takes kitchen order numbers.
#include "fiscal/caja_proceso.h"
#include "kitchen/numero_pedido.h"

int main(int argc, char** argv) { return CajaNumeracion(argc, argv, "PD", AsignarNumeroPedido); }
