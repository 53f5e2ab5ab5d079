#include "app/Shell/KVNavigator.h"

KVNavigator& KVNavigator::GetNavigator() {
    static KVNavigator navigator;
    return navigator;
}
