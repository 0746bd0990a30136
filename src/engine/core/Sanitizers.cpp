#ifdef CLOUDROAD_SANITIZED
// Once the graphics driver has been unloaded, its own allocations show as leaks that no suppression can name.
extern "C" __attribute__((visibility("default"))) int dlclose(void*) {
    return 0;
}
#endif
