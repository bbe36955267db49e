"""Sample content generator: placeholder art, sheets, tables and packs."""
