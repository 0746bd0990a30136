#pragma once

class Node;

/// Brings the login screen's painting to life: the travellers on their floating rock, its clouds, and the petals.
void animateLoginBackdrop(Node& backdrop);
