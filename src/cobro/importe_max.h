#ifndef ZOV_COBRO_IMPORTE_MAX_H_
#define ZOV_COBRO_IMPORTE_MAX_H_

class Programa;

// The sales maximum of the time slot: whether the open day's sales
// (VentasSinZeta, neither series X nor delivery notes) between the start
// and end of the first slot of HorarioDescuentos that holds today's weekday
// (1 Monday .. 7 Sunday) and the present time (both ends inside) add up to
// more than the slot's amount. No slot, no sales, or a total equal to the
// amount: false. A failure is logged as "ImporteMax" and its description
// and answers false.
bool ImporteMax(Programa& p);

#endif  // ZOV_COBRO_IMPORTE_MAX_H_
