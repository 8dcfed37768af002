/*
 * Converts each polygon's voxel area id to an area index and sets the one flag bit that belongs to
 * it.
 */
#include "platform/navigation/detail/AreaFlagsProcess.h"

#include <DetourNavMeshBuilder.h>

namespace engine::navdetail {

void AreaFlagsProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        // Voxel ids are one higher than area indices because 0 means no area. Id 3 becomes area 2
        // with flag 1 << 2 = 4.
        int area = polyAreas[i] > 0 ? polyAreas[i] - 1 : 0;
        // The flags are 16 bits wide, so 15 is the highest area that still has a bit.
        if (area > 15) area = 15;
        polyAreas[i] = static_cast<unsigned char>(area);
        polyFlags[i] = static_cast<unsigned short>(1u << area);
    }
}

}  // namespace engine::navdetail
