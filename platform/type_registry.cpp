// The registry of types that typetree prints.
