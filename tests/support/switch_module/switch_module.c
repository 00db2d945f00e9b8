/* A test-only Xorg module: gives the dummy video driver the video-mode switch of a real GPU's
 * driver. Those drivers switch through xf86SetSingleMode, which sets every active output to the
 * mode nearest the one asked for, at 0,0, and move the compat output's CRTC for a viewport. The
 * dummy driver's own switch only keeps books, so without this no test sees what a real switch does.
 *
 * With SWITCH_MODULE_REFUSE set in the server's environment every switch is refused, as a driver
 * that cannot set the mode refuses it: the client gets BadValue.
 *
 * Loaded from the server configuration: ModulePath naming this module's folder, Load "switchtest". */
#include <xorg-server.h>

#include <xf86.h>
#include <xf86Crtc.h>
#include <xf86Module.h>
#include <xf86Priv.h>
#include <extension.h>

#include <stdlib.h>

static Bool switchMode(ScrnInfoPtr screen, DisplayModePtr mode) {
    if (getenv("SWITCH_MODULE_REFUSE") != NULL) return FALSE;
    return xf86SetSingleMode(screen, mode, RR_Rotate_0);
}

static void adjustFrame(ScrnInfoPtr screen, int x, int y) {
    xf86CrtcConfigPtr config = XF86_CRTC_CONFIG_PTR(screen);
    if (config->num_output == 0) return;
    xf86CrtcPtr crtc = config->output[config->compat_output]->crtc;
    if (crtc != NULL && crtc->enabled) xf86CrtcSetOrigin(crtc, x, y);
}

/* Runs after every screen is set up, before clients connect. */
static void takeOverSwitch(void) {
    for (int i = 0; i < xf86NumScreens; ++i) {
        xf86Screens[i]->SwitchMode = switchMode;
        xf86Screens[i]->AdjustFrame = adjustFrame;
    }
    xf86Msg(X_INFO, "switchtest: the video-mode switch goes through xf86SetSingleMode\n");
}

static const ExtensionModule extension = {takeOverSwitch, "SWITCHTEST", NULL};

static void* setup(void* module, void* options, int* errmaj, int* errmin) {
    (void)module;
    (void)options;
    (void)errmaj;
    (void)errmin;
    LoadExtensionList(&extension, 1, FALSE);
    return (void*)1;
}

static XF86ModuleVersionInfo version = {
    "switchtest", "designdemo tests", MODINFOSTRING1, MODINFOSTRING2, XORG_VERSION_CURRENT, 1, 0, 0,
    ABI_CLASS_EXTENSION, ABI_EXTENSION_VERSION, MOD_CLASS_EXTENSION, {0, 0, 0, 0}};

_X_EXPORT XF86ModuleData switchtestModuleData = {&version, setup, NULL};
