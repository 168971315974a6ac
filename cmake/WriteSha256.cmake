# Writes FILE.sha256 beside FILE as sha256sum does ("HASH  NAME"), as CPack writes the
# ZIP's: sha256sum -c checks either.
file(SHA256 ${FILE} hash)
get_filename_component(name ${FILE} NAME)
file(WRITE ${FILE}.sha256 "${hash}  ${name}\n")
