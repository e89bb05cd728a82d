#ifndef ZOV_KITCHEN_LUGARES_COCINA_H_
#define ZOV_KITCHEN_LUGARES_COCINA_H_

#include <string>

// Whether a line's preparation places (`lista`, codes separated by "#")
// name the place `lugar`: one whole code of the list equals it, so "1#3"
// names 1 and 3 while "12" never names 1. With `sin_mayusculas` the codes
// are compared upper-cased (the change notices), else exactly (the kitchen
// send). An empty place names nothing.
bool LugarEnLista(const std::string& lista, const std::string& lugar, bool sin_mayusculas = false);

#endif  // ZOV_KITCHEN_LUGARES_COCINA_H_
