; abortlyr.asm: ABORTLYR.COM HOW, a test-only resident layer below the monitor that ends
; its caller inside a read, as DOS does at Ctrl-C during a keyboard read or at an Abort
; answered to a critical error:
;   HOW 1: a read (3Fh) of CX = 1111h ends the caller with 4C05h through INT 21h, and so
;          through the monitor above, which is in the middle of that read
;   HOW 2: a read of CX = 2222h ends it with 4C05h made straight to the handler below,
;          never passing the monitor, as DOS ends a program from inside itself
; Every other call is passed on.
        cpu 8086
%include "resident.inc"
        org 100h

        jmp main
old_int21       dd 0
trigger         dw 0
through_int21   db 0

hook:
        cmp ah, 3Fh
        jne .pass
        cmp cx, [cs:trigger]
        jne .pass
        mov ax, 4C05h
        cmp byte [cs:through_int21], 0
        je .below
        int 21h
.below:
        pushf
        call far [cs:old_int21]
.pass:
        jmp far [cs:old_int21]
resident_end:

main:
        mov word [trigger], 1111h
        mov byte [through_int21], 1
        cmp byte [82h], '1'
        je .hook
        mov word [trigger], 2222h
        mov byte [through_int21], 0
.hook:
        hook_int21_and_stay_resident
