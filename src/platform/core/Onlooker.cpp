#include "core/Onlooker.h"

#include "core/OnlookerSlot.h"

namespace fw {

void SetOnlooker(Onlooker* onlooker)
{
    // An onlooker that goes after the runtime has nothing left to leave.
    if (!onlooker && !OnlookerSlot::find())
        return;
    OnlookerSlot::instance().setOnlooker(onlooker);
}

Onlooker* CurrentOnlooker()
{
    // Nobody looks on: a silent onlooker hears it all.
    static Onlooker silent;
    OnlookerSlot* slot = OnlookerSlot::find();
    return slot && slot->onlooker() ? slot->onlooker() : &silent;
}

}
