/*
 * Maps court indices between black-and-white and colour twins. isColourCourt is derived from
 * blackAndWhiteTwin, so both switches must change together.
 */
#include "model/courts.h"

bool isColourCourt(int index)
{
    // blackAndWhiteTwin(4) gives 1, not 4, so court 4 is colour; court 1 maps to itself.
    return blackAndWhiteTwin(index) != index;
}

int blackAndWhiteTwin(int index)
{
    switch (index) {
    case 3: return 0;
    case 4: return 1;
    case 5: return 2;
    case 9: return 6;
    case 10: return 7;
    case 11: return 8;
    case 13: return 12;
    default: return index;
    }
}

int colourTwin(int index)
{
    switch (index) {
    case 0: return 3;
    case 1: return 4;
    case 2: return 5;
    case 6: return 9;
    case 7: return 10;
    case 8: return 11;
    case 12: return 13;
    default: return index;
    }
}
